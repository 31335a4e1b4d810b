#include "fetch/observation/observation_report.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <chrono>

#include "fetch/observation/observation.h"
#include "report_time_line.h"
#include "support/sample_reports.h"
#include "util/date_time.h"

namespace nimbrel {
namespace {

using testing_support::SampleReport;

QStringList Lines(const char* text) { return QString::fromLatin1(text).split(u'\n'); }

struct LabelCase {
    int occurrence;
    const char* keyword;
    const char* report;
    bool forward;
    const char* expected;
};

class ExtractWeatherStringTest : public testing::TestWithParam<LabelCase> {};

TEST_P(ExtractWeatherStringTest, ReadsAroundTheLabel)
{
    const LabelCase& c = GetParam();
    EXPECT_EQ(ExtractWeatherString(c.occurrence, QString::fromLatin1(c.keyword),
                                   QString::fromLatin1(c.report), c.forward),
              QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractWeatherStringTest,
    testing::Values(
        LabelCase{1, "WIND:", "Wind: from the W (260 degrees)\r\nVisibility: 7", true,
                  "from the W (260 degrees)"},
        LabelCase{1, "WIND:", "x\nWind:calm", true, "alm"},  // one character is passed over
        LabelCase{1, "WIND:", "Wind:", true, ""},
        LabelCase{1, "SKY CONDITIONS:", "Sky conditions:  clear \r\n", true, "clear"},
        LabelCase{1, "WEATHER:", "Sky: clear", true, ""}, LabelCase{1, "WEATHER:", "", true, ""},
        LabelCase{1, "MPH", "at 10 MPH (9 KT)", false, "10"},
        LabelCase{1, "MPH", "10 MPH", false, "10"}, LabelCase{1, "MPH", "x\n9 MPH", false, "9"},
        LabelCase{1, "MPH", "at  MPH", false, ""}, LabelCase{1, "MPH", "MPH", false, ""},
        LabelCase{2, "MPH", "at 15 MPH (13 KT) gusting to 25 MPH (22 KT)", false, "25"},
        LabelCase{2, "MPH", "at 15 MPH (13 KT)", false, ""},
        LabelCase{3, "MPH", "at 15 MPH gusting to 25 MPH", false, "15"},
        // The second search starts one character past the end of the first match.
        LabelCase{2, "AA", "AAAA B", true, ""}, LabelCase{2, "AA", "AA AA x", true, "x"}));

struct TemperatureCase {
    const char* report;
    std::optional<double> expected;
};

class ExtractTempTest : public testing::TestWithParam<TemperatureCase> {};

TEST_P(ExtractTempTest, ReadsFahrenheitBeforeTheParenthesis)
{
    EXPECT_EQ(ExtractTemp(QString::fromLatin1(GetParam().report)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractTempTest,
    testing::Values(TemperatureCase{"Temperature: 44.1 F (6.7 C)\r\n", 44.1},
                    TemperatureCase{"Temperature: -4 F (-20 C)", -4.0},
                    TemperatureCase{"TEMPERATURE: 72 F", 72.0},
                    TemperatureCase{"Temperature: F (6.7 C)", std::nullopt},
                    TemperatureCase{"Temperature: 1.2.3 F (6.7 C)", std::nullopt},
                    TemperatureCase{"Temperature: - F", std::nullopt},
                    TemperatureCase{"Dew Point: 41.0 F (5.0 C)", std::nullopt}));

TEST(ExtractTempLocale, ReadsThePointWhateverTheUsersNumberFormat)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::optional<double> temperature = ExtractTemp(QStringLiteral("Temperature: 44.1 F"));
    QLocale::setDefault(previous);
    EXPECT_EQ(temperature, 44.1);
}

TEST(ExtractTempLimit, ValueTooLongToReadIsNoTemperature)
{
    const QString report = QStringLiteral("Temperature: 44.1 F ") + QString(300, u'x');
    EXPECT_EQ(ExtractTemp(report), std::nullopt);
}

struct TimeCase {
    const char* lines;
    std::optional<DateTime> expected;
};

class ParseObservationTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(ParseObservationTimeTest, ReadsUtcAfterTheSlashOfLineTwo)
{
    EXPECT_EQ(ParseObservationTime(Lines(GetParam().lines)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseObservationTimeTest,
    testing::Values(
        TimeCase{"Station\nDec 14, 2008 - 05:51 PM EST / 2008.12.14 2251 UTC\r",
                 SafeEncodeDateTime(2008, 12, 14, 22, 51, 0, 0)},
        TimeCase{"Station\n / 2024.02.29 0000 UTC", SafeEncodeDateTime(2024, 2, 29, 0, 0, 0, 0)},
        // Midnight is stamped 2400 of the day that ends.
        TimeCase{"Station\nDec 15, 2026 - 07:00 PM EST / 2026.12.15 2400 UTC",
                 SafeEncodeDateTime(2026, 12, 16, 0, 0, 0, 0)},
        TimeCase{"Station\n / 2024.02.28 2400 UTC", SafeEncodeDateTime(2024, 2, 29, 0, 0, 0, 0)},
        TimeCase{"Station\n / 2024.12.31 2400 UTC", SafeEncodeDateTime(2025, 1, 1, 0, 0, 0, 0)},
        TimeCase{"Station\n / 2024.12.31 2401 UTC", std::nullopt},
        TimeCase{"Station\n / 2024.02.30 2400 UTC", std::nullopt},
        TimeCase{"Station\nDec 14, 2008 - 05:51 PM EST 2008.12.14 2251 UTC", std::nullopt},
        TimeCase{"Station\nDec 14 / 2008.13.14 2251 UTC", std::nullopt},
        TimeCase{"Station\nDec 14 / 2008.12.14 2260 UTC", std::nullopt},
        TimeCase{"Station\nDec 14 / 20x8.12.14 2251 UTC", std::nullopt},
        TimeCase{"Station\nDec 14 / 2008.12.14", std::nullopt},
        TimeCase{"Dec 14, 2008 - 05:51 PM EST / 2008.12.14 2251 UTC", std::nullopt}));

TEST(ParseObservationTimeLimit, LineTooLongToReadIsNoTime)
{
    const QString line = QStringLiteral("Dec 14 / 2008.12.14 2251 UTC ") + QString(300, u'x');
    EXPECT_EQ(ParseObservationTime({QStringLiteral("Station"), line}), std::nullopt);
}

struct SplitCase {
    const char* text;
    QStringList expected;
};

class SplitReportLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitReportLinesTest, SplitsAtEveryLineEndAndDropsTheLastTwo)
{
    EXPECT_EQ(SplitReportLines(QString::fromLatin1(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitReportLinesTest,
                         testing::Values(SplitCase{"a\r\nb\rc\nd\ne\n", {"a", "b", "c"}},
                                         SplitCase{"a\n\nb\nc\nd", {"a", "", "b"}},
                                         SplitCase{"a\r\n\r\nb\r\nc", {"a", ""}},
                                         SplitCase{"a\nb\n", {}}, SplitCase{"a", {}},
                                         SplitCase{"", {}}));

TEST(SplitReportLinesControls, DropsEveryControlCharacterAServerSends)
{
    const auto c = [](char16_t code) { return QString(QChar(code)); };
    const QString text = "Ne" + c(0x1B) + "[2Jw York\r\n" + "Temp" + c(0) + "erature: 50" +
                         c(0x9B) + "1m F" + c(7) + c(0x7F) + "\n" + c(0x1B) + "]0;title" + c(7) +
                         "Sky: Montr" + c(0xE9) + "al\t\n" + "last\nbefore last\n";
    EXPECT_EQ(SplitReportLines(text), QStringList({"Ne[2Jw York", "Temperature: 501m F",
                                                   "]0;titleSky: Montr" + c(0xE9) + "al"}));
}

struct SkyCase {
    const char* lines;
    char units;
    const char* sky;
    const char* weather;
    const char* wind;
    const char* gust;
};

class ExtractSkyConditionsTest : public testing::TestWithParam<SkyCase> {};

TEST_P(ExtractSkyConditionsTest, GivesTheDisplayTexts)
{
    const SkyCase& c = GetParam();
    const std::optional<SkyConditions> sky = ExtractSkyConditions(Lines(c.lines), c.units);
    ASSERT_TRUE(sky.has_value());
    EXPECT_EQ(sky->SkyText, QString::fromLatin1(c.sky));
    EXPECT_EQ(sky->WeatherText, QString::fromLatin1(c.weather));
    EXPECT_EQ(sky->WindText, QString::fromLatin1(c.wind));
    EXPECT_EQ(sky->GustText, QString::fromLatin1(c.gust));
}

constexpr const char* GustLines =
    "Wind: from the W (270 degrees) at 15 MPH (13 KT) gusting to 25 MPH (22 KT):0\n"
    "Sky conditions: mostly cloudy\nWeather: light rain, mist";

// A name that holds "MPH" and "FROM THE", a wind line, no sky line.
constexpr const char* MemphisLines =
    "MEMPHIS FROM THE WEST , TN, United States (KMEM) 35-03N 089-59W 87M\n"
    "Wind: from the S (190 degrees) at 8 MPH (7 KT):0\n"
    "Visibility: greater than 7 mile(s):0\nob: KMEM 160553Z 19007KT 9999 MPH";

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractSkyConditionsTest,
    testing::Values(
        SkyCase{"Wind: from the SW (220 degrees) at 9 MPH (8 KT):0", 'M', "", "",
                "9 MPH  SW", ""},
        SkyCase{"Wind: from the SW (220 degrees) at 9 MPH (8 KT):0", 'K', "", "",
                "14 KPH  SW", ""},
        SkyCase{GustLines, 'M', "Mostly Cloudy", "Light Rain, Mist", "15 - 25 MPH  W", "25"},
        SkyCase{GustLines, 'K', "Mostly Cloudy", "Light Rain, Mist", "24 - 40 KPH  W", "40"},
        SkyCase{"Wind: calm\nVisibility: 10 mile(s)", 'M', "Visibility: 10 Mile(s)", "", "Calm  ",
                ""},
        SkyCase{"SKY CONDITIONS: clear\nwind: FROM THE N at fast MPH", 'K', "Clear", "",
                "fast KPH  N", ""},
        SkyCase{"Wind: at fast MPH gusting to 25 MPH", 'K', "", "", "fast - 25 KPH  ",
                "25"},
        SkyCase{"Wind: at 2.5 MPH gusting to 3.1 MPH", 'K', "", "", "4 - 5 KPH  ", "5"},
        SkyCase{"Wind: Calm:0\nVisibility: 10 mile(s):0", 'M', "Visibility: 10 Mile(s)", "",
                "Calm  ", ""},
        SkyCase{"Wind: calm:12\nVisibility: 3:15 miles:", 'M', "Visibility: 3:15 Miles:", "",
                "Calm  ", ""},
        SkyCase{"Sky conditions: clear:0\nWeather: rain:0", 'M', "Clear:0", "Rain:0", "  ", ""},
        SkyCase{"", 'M', "", "", "  ", ""}));

TEST(ExtractSkyConditionsEmpty, NoLinesChangeNothing)
{
    EXPECT_EQ(ExtractSkyConditions({}, 'M'), std::nullopt);
}

TEST(FreshTimeLine, GivesUsEasternTimeFirstAsNoaaWritesIt)
{
    using namespace std::chrono;
    const struct {
        sys_seconds utc;
        const char* line;
    } cases[] = {
        {sys_days(year(2026) / December / 16) + hours(10) + minutes(53),
         "Dec 16, 2026 - 05:53 AM EST / 2026.12.16 1053 UTC"},
        {sys_days(year(2026) / July / 4) + hours(2),
         "Jul 03, 2026 - 10:00 PM EDT / 2026.07.04 0200 UTC"},
        {sys_days(year(2026) / March / 8) + hours(6) + minutes(59),
         "Mar 08, 2026 - 01:59 AM EST / 2026.03.08 0659 UTC"},
        {sys_days(year(2026) / March / 8) + hours(7), "Mar 08, 2026 - 03:00 AM EDT / 2026.03.08 0700 UTC"},
        {sys_days(year(2026) / November / 1) + hours(5) + minutes(59),
         "Nov 01, 2026 - 01:59 AM EDT / 2026.11.01 0559 UTC"},
        {sys_days(year(2026) / November / 1) + hours(6), "Nov 01, 2026 - 01:00 AM EST / 2026.11.01 0600 UTC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(weather_server::TimeLine(c.utc), c.line);
    }
}

TEST(FreshTimeLine, ReadsAsTheMinuteItWasWrittenFor)
{
    using namespace std::chrono;
    const sys_days date = year(2026) / March / 7;
    for (const auto clock :
         {hours(0) + minutes(5), hours(12) + minutes(0), hours(23) + minutes(59)}) {
        const auto written = weather_server::WithTimeLine(
            SampleReport(QStringLiteral("KNYC")).toStdString(), date + clock + seconds(42));
        const QStringList lines = SplitReportLines(QString::fromStdString(written));
        const auto hour = static_cast<int>(duration_cast<hours>(clock).count());
        const auto minute = static_cast<int>(clock.count() % 60);
        EXPECT_EQ(ParseObservationTime(lines), SafeEncodeDateTime(2026, 3, 7, hour, minute, 0, 0));
        EXPECT_EQ(ExtractTemp(QString::fromStdString(written)), 64.9);
    }
}

TEST(ApplyFetchResult, SlotWithoutNameBringsItsTemperatureAlone)
{
    Observation observation;
    observation.StationName = QStringLiteral("Before");
    const FetchResult result{3, 44.1, QString(), SampleReport(QStringLiteral("KSEA"))};
    EXPECT_FALSE(ApplyFetchResult(observation, result, 'M'));
    EXPECT_EQ(observation.TemperatureF, 44.1);
    EXPECT_TRUE(observation.HaveObservation);
    EXPECT_EQ(observation.StationName, QStringLiteral("Before"));
    EXPECT_TRUE(observation.ReportLines.isEmpty());
    EXPECT_TRUE(observation.WindText.isEmpty());
}

TEST(ApplyFetchResult, NamedSlotReplacesTheWholeObservation)
{
    Observation observation;
    const QString report = SampleReport(QStringLiteral("KSEA"));
    const FetchResult result{2, 55.9, QString(130, u'n'), report};
    EXPECT_TRUE(ApplyFetchResult(observation, result, 'K'));
    EXPECT_EQ(observation.StationName, QString(128, u'n'));
    EXPECT_EQ(observation.ReportLines, SplitReportLines(report));
    EXPECT_EQ(observation.ObservedUtc, ParseObservationTime(observation.ReportLines));
    EXPECT_EQ(observation.WindText, ExtractSkyConditions(observation.ReportLines, 'K')->WindText);
}

TEST(ApplyFetchResult, UnreadableTimeKeepsTheFormerTime)
{
    Observation observation;
    observation.ObservedUtc = 45000.5;
    const FetchResult result{1, 50, QStringLiteral("Somewhere"),
                             QStringLiteral("Somewhere\nno time here\nTemperature: 50 F\na\nb\n")};
    EXPECT_TRUE(ApplyFetchResult(observation, result, 'M'));
    EXPECT_EQ(observation.ObservedUtc, 45000.5);
    EXPECT_EQ(observation.ReportLines.size(), 3);
}

}  // namespace
}  // namespace nimbrel
