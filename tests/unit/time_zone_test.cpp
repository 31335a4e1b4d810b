/*
 * Follows a user's time zone from the TZ variable to converted times. ParsePosixTimeZone turns a
 * rule text into a TimeZoneInfo, ReadTzifFooter takes such a text from the end of a zone file, and
 * ReadUserTimeZone picks between them by what TZ holds. The last tests convert times under a given
 * TZ and compare them with the C library over a whole year. TZ belongs to the whole process, so
 * each test changes it through a scope object that puts it back.
 */
#include "platform/time_zone.h"

#include <gtest/gtest.h>

#include "support/time_zones.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cctype>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "support/scoped_environment.h"
#include "util/time_zone_rules.h"

namespace nimbrel::platform {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// type. Without it a failed comparison would show raw bytes.
void PrintTo(const TimeZoneRule& rule, std::ostream* out)
{
    *out << "M" << rule.month << "." << rule.occurrence << " " << rule.hour << ":" << rule.minute
         << ":" << rule.second << "." << rule.millisecond;
}

void PrintTo(const TimeZoneInfo& zone, std::ostream* out)
{
    *out << "bias " << zone.bias << "/" << zone.standardBias << "/" << zone.daylightBias
         << ", daylight ";
    PrintTo(zone.daylightDate, out);
    *out << ", standard ";
    PrintTo(zone.standardDate, out);
}

}  // namespace nimbrel::platform

namespace nimbrel {
namespace {

using platform::ParsePosixTimeZone;
using platform::ReadTzifFooter;
using platform::ReadUserTimeZone;
using platform::TimeZoneInfo;
using platform::TimeZoneRule;
using testing_support::Zone;

using testing_support::ScopedEnvironment;

// Calls tzset() once the zone variable declared after it in a class has been put back.
struct TzsetOnExit {
    TzsetOnExit() = default;
    TzsetOnExit(const TzsetOnExit&) = delete;
    TzsetOnExit& operator=(const TzsetOnExit&) = delete;
    ~TzsetOnExit() { tzset(); }
};

// Sets (or, given nullptr, removes) TZ for one scope, for this code and the C library alike.
class ScopedTimeZone {
public:
    // The variable is set in the initializer list, so tzset() already reads the new value.
    explicit ScopedTimeZone(const char* tz) : tz_("TZ", tz) { tzset(); }

private:
    // Must stay declared before the variable: members are destroyed in reverse order, so TZ is
    // restored first and tzset() then reads the old value. Swapped, the C library would keep the
    // test's zone.
    TzsetOnExit resync_;
    ScopedEnvironment tz_;
};

// POSIX offsets count hours west of Greenwich, like the bias, so EST5 is 300 minutes and CET-1 is
// -60. Daylight time is one hour ahead unless given: -10:30 with -11 is -630 and -660, a
// difference of -30. A rule without a time switches at 2:00. Rules that don't fit a Sunday and an
// hour from 0 to 23, such as day numbers, Thursdays or hour 24, keep the daylight bias but get
// empty dates. EST5EDT alone gets the United States dates.
TEST(ParsePosixTimeZone, MapsRulesOntoBiasesAndSundayTransitions)
{
    const struct {
        const char* rule;
        std::optional<TimeZoneInfo> expected;
    } cases[] = {
        {"EST5EDT,M3.2.0,M11.1.0", Zone(300, -60, {3, 2, 2}, {11, 1, 2})},
        {"EST+5EDT,M3.2.0/2,M11.1.0/2:00:00", Zone(300, -60, {3, 2, 2}, {11, 1, 2})},
        {"CET-1CEST,M3.5.0,M10.5.0/3", Zone(-60, -60, {3, 5, 2}, {10, 5, 3})},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", Zone(-600, -60, {10, 1, 2}, {4, 1, 3})},
        {"GMT0BST,M3.5.0/1,M10.5.0", Zone(0, -60, {3, 5, 1}, {10, 5, 2})},
        {"NST3:30NDT,M3.2.0,M11.1.0", Zone(210, -60, {3, 2, 2}, {11, 1, 2})},
        {"LHST-10:30LHDT-11,M10.1.0,M4.1.0", Zone(-630, -30, {10, 1, 2}, {4, 1, 2})},
        {"XST5XDT,M3.2.0/1:15:30,M11.1.0/0", Zone(300, -60, {3, 2, 1, 15, 30}, {11, 1, 0})},
        {"<+0545>-5:45", Zone(-345, 0, {}, {})},
        {"JST-9", Zone(-540, 0, {}, {})},
        {"UTC0", Zone(0, 0, {}, {})},
        {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", Zone(180, -60, {}, {})},
        {"IST-2IDT,M3.4.4/26,M10.5.0", Zone(-120, -60, {}, {})},
        {"EST5EDT,J60,J300", Zone(300, -60, {}, {})},
        {"EST5EDT,59,299", Zone(300, -60, {}, {})},
        {"EST5EDT,M3.2.0/24,M11.1.0", Zone(300, -60, {}, {})},
        {"EST5EDT", Zone(300, -60, {3, 2, 2}, {11, 1, 2})},
        {"", std::nullopt},
        {"EST", std::nullopt},
        {"ES5", std::nullopt},
        {"America/New_York", std::nullopt},
        {"EST5EDT,M3.2.0", std::nullopt},
        {"EST5EDT,M13.2.0,M11.1.0", std::nullopt},
        {"EST5EDT,M3.6.0,M11.1.0", std::nullopt},
        {"EST5EDT,M3.2.7,M11.1.0", std::nullopt},
        {"EST5EDT,M3.2.0,M11.1.0x", std::nullopt},
        {"EST5EDT;M3.2.0,M11.1.0", std::nullopt},
        {"<+05", std::nullopt},
    };
    // Malformed texts give no zone at all: an abbreviation under three letters, a missing offset,
    // a single rule, month 13, week 6, weekday 7 or anything left over at the end.
    for (const auto& c : cases) {
        EXPECT_EQ(ParsePosixTimeZone(c.rule), c.expected) << c.rule;
    }
}

// A TZif file of the given version with one zone type, no transitions and the given footer.
QByteArray TzifFile(char version, const QByteArray& footer)
{
    QByteArray header("TZif");
    header += version;
    // These are the reserved bytes; magic, version, reserve and six counts of four bytes make a
    // header of 44.
    header += QByteArray(15, '\0');
    // The last two counts announce one zone type and four bytes of abbreviations; the zeros mean
    // no transitions, leap seconds or indicators.
    for (quint32 count : {0u, 0u, 0u, 0u, 1u, 4u}) {
        header += QByteArray(4, '\0');
        qToBigEndian(count, header.data() + header.size() - 4);
    }
    // The zone type takes six bytes, and the length 4 includes the zero byte that ends "XYZ".
    const QByteArray body = header + QByteArray(6, '\0') + QByteArray("XYZ", 4);
    return version == '\0' ? body : body + body + '\n' + footer + '\n';
}

class ZoneFiles : public testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& contents)
    {
        const QString path = dir_.filePath(name);
        // Names may contain folders, as in "Test/Zone", and opening a file doesn't create them.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(ZoneFiles, ReadsTheFooterOfVersionTwoAndLater)
{
    EXPECT_EQ(ReadTzifFooter(Write("v2", TzifFile('2', "ABC3"))), "ABC3");
    EXPECT_EQ(ReadTzifFooter(Write("v3", TzifFile('3', "<+04>-4"))), "<+04>-4");
    // An empty footer can't be told from a missing one by the result.
    EXPECT_EQ(ReadTzifFooter(Write("empty", TzifFile('2', ""))), "");
}

TEST_F(ZoneFiles, FindsNoFooterInOtherFiles)
{
    // This file has 114 bytes: two bodies of 54 and a footer of 6 with its line feeds. Cut to 67
    // it ends inside the second header, and cut by one it lacks only the closing line feed.
    const QByteArray good = TzifFile('2', "ABC3");
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"v1", TzifFile('\0', "")},
        {"unterminated", good.chopped(1)},
        {"truncated", good.left(good.size() / 2 + 10)},
        {"header-only", good.left(44)},
        {"not-tzif", QByteArray("EST5EDT,M3.2.0,M11.1.0\n")},
        {"empty-file", QByteArray()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadTzifFooter(Write(c.name, c.contents)), "") << c.name;
    }
    EXPECT_EQ(ReadTzifFooter(dir_.filePath("missing")), "");
}

TEST(SystemZoneFiles, BerlinFooterHoldsTheEuropeanRule)
{
    // Needs the system's zone files to be installed.
    EXPECT_EQ(ReadTzifFooter("/usr/share/zoneinfo/Europe/Berlin"), "CET-1CEST,M3.5.0,M10.5.0/3");
}

TEST_F(ZoneFiles, UserZoneComesFromTzEachTime)
{
    Write("Test/Zone", TzifFile('2', "ABC3DEF,M4.1.0/1,M10.1.0/1:30"));
    // Relative names are now looked up in the temporary folder, which is why Berlin needs its full
    // path below.
    const ScopedEnvironment zoneDir("TZDIR", dir_.path().toLocal8Bit().constData());
    const TimeZoneInfo testZone = Zone(180, -60, {4, 1, 1}, {10, 1, 1, 30});
    const TimeZoneInfo berlin = Zone(-60, -60, {3, 5, 2}, {10, 5, 3});
    // A leading colon is allowed before a file name and before a rule. The array must outlive the
    // table, which keeps just a pointer into it.
    const QByteArray absolute = (":" + dir_.filePath("Test/Zone")).toLocal8Bit();
    const struct {
        const char* tz;
        std::optional<TimeZoneInfo> expected;
    } cases[] = {
        {"Test/Zone", testZone},
        {":Test/Zone", testZone},
        {absolute.constData(), testZone},
        {":/usr/share/zoneinfo/Europe/Berlin", berlin},
        {"EST5EDT,M3.2.0,M11.1.0", Zone(300, -60, {3, 2, 2}, {11, 1, 2})},
        {":JST-9", Zone(-540, 0, {}, {})},
        {"Nowhere/Atall", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // TZ changes on each pass within one process, so a zone remembered from an earlier pass
        // would fail here.
        const ScopedTimeZone tz(c.tz);
        EXPECT_EQ(ReadUserTimeZone(), c.expected) << c.tz;
    }
}

TEST(UserTimeZone, UnreadableZoneMeansUtc)
{
    const ScopedTimeZone tz("Nowhere/Atall");
    const DateTime t = SafeEncodeDateTime(2008, 7, 1, 12, 0, 0, 0);
    // July would show a daylight shift if some zone were still in use.
    EXPECT_EQ(UtcOffsetHours(t), 0);
    EXPECT_EQ(UtcToLocal(t), t);
    EXPECT_EQ(LocalToUtc(t), t);
}

TEST(UserTimeZone, ConvertsBetweenLocalTimeAndUtc)
{
    const ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");
    // The last two cases are the switches themselves: 7:00 UTC on 9 March is already 3:00, and
    // 6:00 UTC on 2 November is 1:00 again.
    const struct {
        int month, day, utcHour, localHour;
    } cases[] = {{7, 1, 12, 8}, {1, 15, 12, 7}, {3, 9, 7, 3}, {11, 2, 6, 1}};
    for (const auto& c : cases) {
        const DateTime utc = SafeEncodeDateTime(2008, c.month, c.day, c.utcHour, 0, 0, 0);
        const DateTime local = SafeEncodeDateTime(2008, c.month, c.day, c.localHour, 0, 0, 0);
        // Times are fractions of a day in floating point, so they may differ in the last digits;
        // 1e-9 day is under a tenth of a millisecond.
        EXPECT_NEAR(UtcToLocal(utc), local, 1e-9) << c.month << '-' << c.day;
    }
    // Local time converts back, also in the hours just after each switch.
    const struct {
        int month, day, localHour, utcHour;
    } back[] = {{7, 1, 8, 12}, {1, 15, 7, 12}, {3, 9, 4, 8}, {11, 2, 3, 8}};
    // The local hours avoid 2:00 on 9 March, which doesn't exist, and 1:00 on 2 November, which
    // comes twice and has no single answer.
    for (const auto& c : back) {
        const DateTime utc = SafeEncodeDateTime(2008, c.month, c.day, c.utcHour, 0, 0, 0);
        const DateTime local = SafeEncodeDateTime(2008, c.month, c.day, c.localHour, 0, 0, 0);
        EXPECT_NEAR(LocalToUtc(local), utc, 1e-9) << c.month << '-' << c.day;
    }
}

constexpr DateTime UnixEpoch = 25569;  // 1 January 1970
constexpr std::time_t SecondsPerDay = 86400;

std::time_t StartOfUtcYear(int year)
{
    // The start of a year is a whole number of days, so the cast loses nothing: 2025 begins at
    // 45658 - 25569 = 20089 days.
    return static_cast<std::time_t>(SafeEncodeDateTime(year, 1, 1, 0, 0, 0, 0) - UnixEpoch) *
           SecondsPerDay;
}

// Seconds east of UTC, the opposite sign to the bias. localtime_r() need not read TZ itself, so
// tzset() must have run before.
long GmtOffset(std::time_t instant)
{
    std::tm local{};
    localtime_r(&instant, &local);
    return local.tm_gmtoff;
}

// Every half hour of each UTC day on which the C library's offset changes, with the second
// before each, and a hundred instants spread over the year.
std::vector<std::time_t> InstantsToCompare(int year, int& transitionDays)
{
    const std::time_t start = StartOfUtcYear(year);
    const int days = static_cast<int>((StartOfUtcYear(year + 1) - start) / SecondsPerDay);
    std::vector<std::time_t> instants;
    transitionDays = 0;
    for (int day = 0; day < days; ++day) {
        const std::time_t midnight = start + day * SecondsPerDay;
        // Equal offsets at both midnights are taken to mean a day without a switch.
        if (GmtOffset(midnight) == GmtOffset(midnight + SecondsPerDay)) {
            continue;
        }
        ++transitionDays;
        // Includes the closing midnight, so a day gives 49 steps and 98 instants. The half hours
        // also hit a switch in a zone with a half-hour offset, and the second before shows the old
        // offset.
        for (std::time_t step = 0; step <= SecondsPerDay; step += 1800) {
            instants.push_back(midnight + step);
            instants.push_back(midnight + step - 1);
        }
    }
    // Steps of a hundredth of the year with varying hour, minute and second. The last begins at
    // day 361 and a third and adds under a day, so all stay within the year.
    for (int i = 0; i < 100; ++i) {
        instants.push_back(start + i * days * SecondsPerDay / 100 + (i * 7 % 24) * 3600 +
                           (i * 13 % 60) * 60 + i % 60);
    }
    return instants;
}

// Leaves out fractions of a second, so the comparison is to the second, and a failure prints both
// times readably.
std::string Text(int year, int month, int day, int hour, int minute, int second)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                             second)
        .toStdString();
}

// A negative number of transition days means that the number isn't checked, as the machine's own
// zone can't be known beforehand.
struct SystemZoneCase {
    const char* tz;  // nullptr: no TZ, the system's /etc/localtime
    int transitionDays;
};

class AgreesWithCLibrary : public testing::TestWithParam<SystemZoneCase> {};

TEST_P(AgreesWithCLibrary, UtcToLocal)
{
    const ScopedTimeZone tz(GetParam().tz);
    // A footer describes the rule after the last listed transition, so the year has to fall under
    // the rules now in force.
    const int year = 2025;
    int transitionDays = 0;
    for (std::time_t instant : InstantsToCompare(year, transitionDays)) {
        std::tm expected{};
        localtime_r(&instant, &expected);
        const DateTime utc = UnixEpoch + static_cast<double>(instant) / SecondsPerDay;
        const DateTimeParts local = DecodeDateTime(UtcToLocal(utc));
        // Stops at the first difference, since a wrong offset would otherwise fail for many
        // instants.
        ASSERT_EQ(Text(local.year, local.month, local.day, local.hour, local.minute, local.second),
                  Text(expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday,
                       expected.tm_hour, expected.tm_min, expected.tm_sec))
            << "at " << instant << " s after 1970 (UTC)";
    }
    if (GetParam().transitionDays >= 0) {
        EXPECT_EQ(transitionDays, GetParam().transitionDays);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, AgreesWithCLibrary,
    testing::Values(SystemZoneCase{"America/New_York", 2}, SystemZoneCase{"Europe/Berlin", 2},
                    SystemZoneCase{"Australia/Sydney", 2}, SystemZoneCase{"Asia/Tokyo", 0},
                    SystemZoneCase{":Europe/London", 2}, SystemZoneCase{"America/St_Johns", 2},
                    SystemZoneCase{"Asia/Kolkata", 0},
                    SystemZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", 2}, SystemZoneCase{nullptr, -1}),
    [](const testing::TestParamInfo<SystemZoneCase>& info) {
        std::string name = info.param.tz ? info.param.tz : "SystemDefault";
        for (char& c : name) {
            // Test names may hold letters, digits and underscores, so "America/New_York" becomes
            // "America_New_York".
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
}  // namespace nimbrel
