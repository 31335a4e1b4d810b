/*
 * Feeds UtcOffsetHours with hand-made zones and UTC times, and compares the hours to add to UTC.
 * The cases sit on both sides of each switch, north and south of the equator, and include rules
 * that can't be used.
 */
#include "util/time_zone_rules.h"

#include <gtest/gtest.h>

#include "support/time_zones.h"

namespace nimbrel {
namespace {

using platform::TimeZoneInfo;
using platform::TimeZoneRule;
using testing_support::Zone;

// Biases are minutes to add to local time to get UTC, so 300 with -60 in daylight time gives -5
// and -4 hours. The first rule starts daylight time, the second ends it, each as month, which
// Sunday, hour.
const TimeZoneInfo UsEastern = Zone(300, -60, {3, 2, 2}, {11, 1, 2});
const TimeZoneInfo EasternWithoutRules = Zone(300, -60, {}, {});
// Daylight time runs from October to April, so it spans the new year.
const TimeZoneInfo SydneyLike = Zone(-600, -60, {10, 1, 2}, {4, 1, 3});
// Month 13 here and hour 24 below make the rule unusable, and standard time then holds all year.
const TimeZoneInfo BadMonth = Zone(300, -60, {13, 2, 2}, {11, 1, 2});
const TimeZoneInfo BadHour = Zone(300, -60, {3, 2, 24}, {11, 1, 2});

struct OffsetCase {
    const char* name;
    const TimeZoneInfo* zone;
    int year, month, day, hour, minute, second;
    double hours;
};

class UtcOffsetHoursTest : public testing::TestWithParam<OffsetCase> {};

TEST_P(UtcOffsetHoursTest, FollowsTheZoneRules)
{
    const OffsetCase& c = GetParam();
    const DateTime t = SafeEncodeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, 0);
    EXPECT_EQ(UtcOffsetHours(t, *c.zone), c.hours);
}

// Each switch is given in the local time in force before it. In 2008 the second Sunday of March is
// the 9th, and 2:00 at -5 is 7:00 UTC; on 2 November 2:00 at -4 is 6:00 UTC. In the southern zone
// 3:00 on 6 April at +11 is 16:00 UTC on the 5th.
INSTANTIATE_TEST_SUITE_P(
    Cases, UtcOffsetHoursTest,
    testing::Values(OffsetCase{"UsSummer", &UsEastern, 2008, 7, 1, 12, 0, 0, -4},
                    OffsetCase{"UsWinter", &UsEastern, 2008, 1, 15, 12, 0, 0, -5},
                    OffsetCase{"UsBeforeSpring", &UsEastern, 2008, 3, 9, 6, 59, 59, -5},
                    OffsetCase{"UsAtSpring", &UsEastern, 2008, 3, 9, 7, 0, 0, -4},
                    OffsetCase{"UsBeforeAutumn", &UsEastern, 2008, 11, 2, 5, 59, 59, -4},
                    OffsetCase{"UsAtAutumn", &UsEastern, 2008, 11, 2, 6, 0, 0, -5},
                    OffsetCase{"UsNewYear", &UsEastern, 2009, 1, 1, 0, 0, 0, -5},
                    OffsetCase{"NoRulesWinter", &EasternWithoutRules, 2008, 1, 15, 12, 0, 0, -5},
                    OffsetCase{"NoRulesSummer", &EasternWithoutRules, 2008, 7, 1, 12, 0, 0, -5},
                    OffsetCase{"SouthJanuary", &SydneyLike, 2008, 1, 15, 12, 0, 0, 11},
                    OffsetCase{"SouthJuly", &SydneyLike, 2008, 7, 15, 12, 0, 0, 10},
                    OffsetCase{"SouthBeforeAutumn", &SydneyLike, 2008, 4, 5, 15, 59, 59, 11},
                    OffsetCase{"SouthAtAutumn", &SydneyLike, 2008, 4, 5, 16, 0, 0, 10},
                    OffsetCase{"SouthBeforeSpring", &SydneyLike, 2008, 10, 4, 15, 59, 59, 10},
                    OffsetCase{"SouthAtSpring", &SydneyLike, 2008, 10, 4, 16, 0, 0, 11},
                    OffsetCase{"BadMonthSummer", &BadMonth, 2008, 7, 1, 12, 0, 0, -5},
                    OffsetCase{"BadHourSummer", &BadHour, 2008, 7, 1, 12, 0, 0, -5}),
    [](const testing::TestParamInfo<OffsetCase>& info) { return info.param.name; });

TEST(UtcOffsetHours, AddsStandardBiasOutsideDaylightTime)
{
    TimeZoneInfo zone = UsEastern;
    zone.standardBias = 30;
    // 300 + 30 minutes make 5.5 hours in winter, while summer uses 300 - 60 and ignores the
    // standard bias.
    EXPECT_EQ(UtcOffsetHours(SafeEncodeDateTime(2008, 1, 15, 12, 0, 0, 0), zone), -5.5);
    EXPECT_EQ(UtcOffsetHours(SafeEncodeDateTime(2008, 7, 1, 12, 0, 0, 0), zone), -4);
}

}  // namespace
}  // namespace nimbrel
