#include "session/panel_texts.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

const QString Age = QStringLiteral("23 mins ago at 5:30");

TEST(FormatDegrees, RoundsHalvesToEvenAndAddsTheDegreeSign)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{44.1, "44"},
                 {72.5, "72"},
                 {73.5, "74"},
                 {-0.4, "0"},
                 {-0.5, "0"},
                 {0.5, "0"},
                 {1.5, "2"},
                 {-4, "-4"},
                 {102.4, "102"},
                 {-20.6, "-21"},
                 {1e30, "1000000000000000019884624838656"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDegrees(c.value), QString::fromLatin1(c.text) + QChar(0x00B0)) << c.value;
    }
}

TEST(ReportAgeMinutes, TruncatesTowardZero)
{
    const DateTime observed = SafeEncodeDateTime(2008, 12, 14, 22, 51, 0, 0);
    const struct {
        DateTime now;
        qint64 minutes;
    } cases[] = {
        {observed + 90.9 * OneMinute, 90}, {SafeEncodeDateTime(2008, 12, 15, 0, 21, 0, 0), 90},
        {observed + 0.5 * OneMinute, 0},   {observed - 5.5 * OneMinute, -5},
        {observed - 60 * OneMinute, -60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportAgeMinutes(c.now, observed), c.minutes) << c.minutes;
    }
}

Observation Conditions(const char* sky, const char* weather, const char* wind, const char* name)
{
    Observation observation;
    observation.TemperatureF = 44.1;
    observation.SkyText = QString::fromLatin1(sky);
    observation.WeatherText = QString::fromLatin1(weather);
    observation.WindText = QString::fromLatin1(wind);
    observation.StationName = QString::fromLatin1(name);
    observation.HaveObservation = true;
    return observation;
}

struct PanelCase {
    const char* what;
    Observation observation;
    std::array<QString, 5> below;  // TempLab2 to TempLab6
};

class TemperaturePanelTextsTest : public testing::TestWithParam<PanelCase> {};

TEST_P(TemperaturePanelTextsTest, ClosesTheGapsAtTheTop)
{
    const PanelTexts texts =
        TemperaturePanelTexts(GetParam().observation, 'F', ReportAge{23, QStringLiteral("5:30")});
    EXPECT_EQ(texts[0], QStringLiteral("44°"));
    for (int line = 1; line < PanelLineCount; ++line) {
        EXPECT_EQ(texts[line], GetParam().below[line - 1]) << "TempLab" << line + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Observations, TemperaturePanelTextsTest,
    testing::Values(
        PanelCase{"all lines",
                  Conditions("Mostly Cloudy", "Rain", "5 MPH  W", "New Haven"),
                  {"Mostly Cloudy", "Rain", "5 MPH  W", "New Haven", Age}},
        PanelCase{"no weather",
                  Conditions("Mostly Cloudy", "", "5 MPH  W", "New Haven"),
                  {"Mostly Cloudy", "5 MPH  W", "New Haven", Age, ""}},
        PanelCase{"no sky and no weather",
                  Conditions("", "", "5 MPH  W", "New Haven"),
                  {"5 MPH  W", "New Haven", Age, "", ""}},
        PanelCase{"no wind",
                  Conditions("Overcast", "Rain", "", "New Haven"),
                  {"Overcast", "Rain", "", "New Haven", Age}},
        PanelCase{"wind of two spaces",
                  Conditions("", "", "  ", "New Haven"),
                  {"  ", "New Haven", Age, "", ""}},
        PanelCase{"no sky and no wind",
                  Conditions("", "Rain", "", "New Haven"),
                  {"Rain", "New Haven", Age, "", ""}},
        PanelCase{"only the station",
                  Conditions("", "", "", "New Haven"),
                  {"New Haven", Age, "", "", ""}},
        PanelCase{"nothing but the age", Conditions("", "", "", ""), {Age, "", "", "", ""}},
        PanelCase{"long texts",
                  Conditions("Visibility: 10 Mile(s) and more", "Heavy Thunderstorm Rain, Mist",
                             "17 - 31 MPH  E", "New York City, Central Park"),
                  {"Visibility: 10 Mile(s) an", "Heavy Thunderstorm Rain, ", "17 - 31 MPH  E",
                   "New York City, Central Pa", Age}}),
    [](const testing::TestParamInfo<PanelCase>& info) {
        return QString::fromLatin1(info.param.what).remove(u' ').remove(u',').toStdString();
    });

TEST(TemperaturePanelTexts, ShowsCelsiusWhenAskedAndNeverCutsTheAgeLine)
{
    const Observation observation = Conditions("Clear", "", "Calm  ", "Denver");
    EXPECT_EQ(TemperaturePanelTexts(observation, 'C', ReportAge{})[0], QStringLiteral("7°"));
    EXPECT_EQ(TemperaturePanelTexts(observation, 'K', ReportAge{})[0], QStringLiteral("44°"));

    const QString longTime = QStringLiteral("12:05:09 PM, a long time text");
    const PanelTexts texts = TemperaturePanelTexts(observation, 'F', ReportAge{-12345, longTime});
    EXPECT_EQ(texts[4], QStringLiteral("-12345 mins ago at ") + longTime);
    EXPECT_EQ(texts[5], QString());
}

TEST(TemperaturePanelTexts, NoAgeLineBeforeAReportHasGivenAValidTime)
{
    const PanelTexts texts =
        TemperaturePanelTexts(Conditions("Clear", "", "Calm  ", "Denver"), 'F', std::nullopt);
    EXPECT_EQ(texts, PanelTexts({"44°", "Clear", "Calm  ", "Denver", "", ""}));
    const PanelTexts closedUp =
        TemperaturePanelTexts(Conditions("", "", "Calm  ", "Denver"), 'F', std::nullopt);
    EXPECT_EQ(closedUp, PanelTexts({"44°", "Calm  ", "Denver", "", "", ""}));
}

}  // namespace
}  // namespace nimbrel
