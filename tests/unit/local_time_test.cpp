/*
 * Checks UtcToLocal and LocalToUtc against known pairs of instants and local times. Each test
 * first sets TZ through a ScopedEnvironment, which must stay alive while the conversions run. The
 * forward direction has one answer for each instant; the way back is tested apart for times that
 * occur once and for a time that occurs twice. Values outside the calendar must come back as they
 * went in.
 */
#include "util/local_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/scoped_environment.h"

namespace nimbrel {
namespace {

using testing_support::ScopedEnvironment;

// A calendar time to the minute, read as UTC or local depending on the field that holds it.
struct Minute {
    int year, month, day, hour, minute;
    DateTime Value() const { return SafeEncodeDateTime(year, month, day, hour, minute, 0, 0); }
};

// Instants and the local time the zone database gives them, for zones whose rules changed over
// the years or that no fixed yearly Sunday rule describes.
struct ZoneCase {
    const char* tz;
    Minute utc;
    Minute local;
};

// GoogleTest finds this overload by argument lookup and uses it to describe a failing case, which
// otherwise would show only its index and raw bytes.
void PrintTo(const ZoneCase& c, std::ostream* out)
{
    *out << c.tz << " " << c.utc.year << "-" << c.utc.month << "-" << c.utc.day << " " << c.utc.hour
         << ":" << c.utc.minute << " UTC";
}

class LocalTimeTest : public testing::TestWithParam<ZoneCase> {};

// Absorbs floating-point rounding, yet is far below the smallest offset error the cases could
// show.
constexpr DateTime HalfASecond = OneSecond / 2;

TEST_P(LocalTimeTest, UtcToLocalFollowsTheZoneDatabase)
{
    const ScopedEnvironment tz("TZ", GetParam().tz);
    EXPECT_NEAR(UtcToLocal(GetParam().utc.Value()), GetParam().local.Value(), HalfASecond);
}

// Pairs on either side of a change pin its moment. In Jerusalem 23:30 UTC becomes 1:30 at +2, and
// an hour later 0:30 UTC becomes 3:30 at +3. The POSIX rule does the same within a minute: 6:59
// UTC gives 1:59 and 7:00 gives 3:00. The last row expects an unknown zone to act as UTC.
INSTANTIATE_TEST_SUITE_P(
    Zones, LocalTimeTest,
    testing::Values(
        // The repeated autumn hour: the first pass is daylight time, the second standard time.
        ZoneCase{"Europe/London", {2025, 10, 26, 0, 30}, {2025, 10, 26, 1, 30}},
        ZoneCase{"Europe/London", {2025, 10, 26, 1, 30}, {2025, 10, 26, 1, 30}},
        ZoneCase{"Europe/London", {2025, 3, 30, 1, 0}, {2025, 3, 30, 2, 0}},
        // Daylight time from the Friday before the last Sunday of March.
        ZoneCase{"Asia/Jerusalem", {2025, 3, 27, 23, 30}, {2025, 3, 28, 1, 30}},
        ZoneCase{"Asia/Jerusalem", {2025, 3, 28, 0, 30}, {2025, 3, 28, 3, 30}},
        ZoneCase{"Asia/Jerusalem", {2025, 7, 1, 12, 0}, {2025, 7, 1, 15, 0}},
        // Southern summer time, switched at midnight between Saturday and Sunday.
        ZoneCase{"America/Santiago", {2025, 1, 15, 12, 0}, {2025, 1, 15, 9, 0}},
        ZoneCase{"America/Santiago", {2025, 4, 6, 2, 30}, {2025, 4, 5, 23, 30}},
        ZoneCase{"America/Santiago", {2025, 4, 6, 3, 30}, {2025, 4, 5, 23, 30}},
        ZoneCase{"America/Santiago", {2025, 7, 15, 12, 0}, {2025, 7, 15, 8, 0}},
        // Standard time moved from -3 to -2 in 2023, with daylight time -1 since 2024.
        ZoneCase{"America/Nuuk", {2025, 1, 15, 12, 0}, {2025, 1, 15, 10, 0}},
        ZoneCase{"America/Nuuk", {2025, 7, 1, 12, 0}, {2025, 7, 1, 11, 0}},
        ZoneCase{"America/Nuuk", {2022, 7, 1, 12, 0}, {2022, 7, 1, 10, 0}},
        // +1 all year but for Ramadan, when it is +0.
        ZoneCase{"Africa/Casablanca", {2025, 1, 15, 12, 0}, {2025, 1, 15, 13, 0}},
        ZoneCase{"Africa/Casablanca", {2025, 2, 23, 2, 30}, {2025, 2, 23, 2, 30}},
        ZoneCase{"Africa/Casablanca", {2025, 3, 15, 12, 0}, {2025, 3, 15, 12, 0}},
        ZoneCase{"Africa/Casablanca", {2025, 7, 1, 12, 0}, {2025, 7, 1, 13, 0}},
        ZoneCase{"EST5EDT,M3.2.0,M11.1.0", {2008, 3, 9, 6, 59}, {2008, 3, 9, 1, 59}},
        ZoneCase{"EST5EDT,M3.2.0,M11.1.0", {2008, 3, 9, 7, 0}, {2008, 3, 9, 3, 0}},
        ZoneCase{"Nowhere/Atall", {2025, 7, 1, 12, 0}, {2025, 7, 1, 12, 0}}));

TEST(LocalToUtc, TurnsLocalTimesThatOccurOnceBackIntoTheirInstant)
{
    // London's 2:30 lies just after the repeated hour, so it still has a single instant.
    const ZoneCase cases[] = {
        {"Asia/Jerusalem", {2025, 7, 1, 12, 0}, {2025, 7, 1, 15, 0}},
        {"America/Santiago", {2025, 1, 15, 12, 0}, {2025, 1, 15, 9, 0}},
        {"America/Nuuk", {2025, 7, 1, 12, 0}, {2025, 7, 1, 11, 0}},
        {"Africa/Casablanca", {2025, 3, 15, 12, 0}, {2025, 3, 15, 12, 0}},
        {"Africa/Casablanca", {2025, 7, 1, 12, 0}, {2025, 7, 1, 13, 0}},
        {"Europe/London", {2025, 10, 26, 2, 30}, {2025, 10, 26, 2, 30}},
    };
    for (const ZoneCase& c : cases) {
        // Made anew in each pass, so one zone's setting ends before the next begins.
        const ScopedEnvironment tz("TZ", c.tz);
        // The fraction of a second must survive the conversion, which is why the tolerance below
        // is much tighter than HalfASecond.
        const DateTime withMilliseconds = c.local.Value() + OneSecond / 4;
        EXPECT_NEAR(LocalToUtc(withMilliseconds), c.utc.Value() + OneSecond / 4, 1e-9) << c.tz;
    }
}

TEST(LocalToUtc, ATimeOfTheRepeatedHourIsOneOfItsTwoInstants)
{
    const ScopedEnvironment tz("TZ", "Europe/London");
    const DateTime utc = LocalToUtc(Minute{2025, 10, 26, 1, 30}.Value());
    const DateTime firstPass = Minute{2025, 10, 26, 0, 30}.Value();
    const DateTime secondPass = Minute{2025, 10, 26, 1, 30}.Value();
    // Either pass is a valid answer, 0:30 or 1:30 UTC, as the local time alone cannot tell them
    // apart. Anything else fails.
    EXPECT_TRUE(std::abs(utc - firstPass) < HalfASecond || std::abs(utc - secondPass) < HalfASecond)
        << utc;
}

TEST(LocalTime, ValuesNoCalendarHoldsPassUnchanged)
{
    // A zone that is never at UTC, so an offset wrongly applied to -1e9 would show.
    const ScopedEnvironment tz("TZ", "Asia/Jerusalem");
    for (const DateTime value : {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), 1e300, -1e9}) {
        // NaN is unequal even to itself, so it is checked with isnan and kept out of the
        // comparisons below.
        EXPECT_EQ(std::isnan(UtcToLocal(value)), std::isnan(value)) << value;
        if (!std::isnan(value)) {
            EXPECT_EQ(UtcToLocal(value), value);
            EXPECT_EQ(LocalToUtc(value), value);
        }
    }
}

}  // namespace
}  // namespace nimbrel
