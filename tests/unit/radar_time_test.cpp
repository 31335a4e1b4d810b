/*
 * Checks the time arithmetic and text around radar images: how long a fetch may take, how a slider
 * position becomes a timer interval, which time a file name carries, and how an image's age is
 * counted and worded. A DateTime counts days, so the tests write seconds as fractions of 86400.
 * The stamp, age and wording tests share one moment, 12 October 2003 at 22:25.
 */
#include "session/radar_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace nimbrel {
namespace {

struct IntervalCase {
    int sliderPosition;
    int interval;
};

class RadarTimerIntervalTest : public testing::TestWithParam<IntervalCase> {};

TEST(RadarFetchTimeLimit, EndsBeforeTheNextRefreshAndGivesAtLeastHalfAMinute)
{
    using std::chrono::seconds;
    // The limit is the refresh time in minutes less 15 seconds: 1 minute gives 60 - 15 = 45 and 10
    // minutes give 600 - 15 = 585.
    EXPECT_EQ(RadarFetchTimeLimit(1), seconds(45));
    EXPECT_EQ(RadarFetchTimeLimit(10), seconds(585));
    EXPECT_EQ(RadarFetchTimeLimit(999), seconds(999 * 60 - 15));
}

TEST_P(RadarTimerIntervalTest, FollowsTheSlider)
{
    EXPECT_EQ(RadarTimerInterval(GetParam().sliderPosition), GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(Positions, RadarTimerIntervalTest,
                         testing::Values(IntervalCase{-100, 1000}, IntervalCase{-50, 565},
                                         IntervalCase{0, 130}, IntervalCase{50, 75},
                                         IntervalCase{100, 20}, IntervalCase{1, 129},
                                         IntervalCase{-1, 139}, IntervalCase{5, 124},  // 124.5
                                         IntervalCase{15, 114},                        // 113.5
                                         IntervalCase{-10, 217},                       // 217.0
                                         IntervalCase{-30, 391}));                     // 391.0

struct StampCase {
    const char* name;
    DateTime expected;  // 0: no time stamp
};

class GetRadarFileTimeStampTest : public testing::TestWithParam<StampCase> {};

TEST_P(GetRadarFileTimeStampTest, ReadsTheTimeAfterTheSiteCode)
{
    const std::optional<DateTime> stamp =
        GetRadarFileTimeStamp(QString::fromLatin1(GetParam().name));
    if (GetParam().expected == 0) {
        EXPECT_FALSE(stamp.has_value());
    } else {
        ASSERT_TRUE(stamp.has_value());
        EXPECT_DOUBLE_EQ(*stamp, GetParam().expected);
    }
}

const DateTime October12At2225 = SafeEncodeDateTime(2003, 10, 12, 22, 25, 0, 0);

// The product part may be absent and blanks around the date are ignored. No stamp comes from month
// 13, from hour 24 with minute 60, from a letter among the digits, or from a name without a time.
INSTANTIATE_TEST_SUITE_P(Names, GetRadarFileTimeStampTest,
                         testing::Values(StampCase{"OKX_20031012_2225_N0R.gif", October12At2225},
                                         StampCase{"OKX_20031012_2225", October12At2225},
                                         StampCase{"OKX_ 20031012 _2225_N0R.gif", October12At2225},
                                         StampCase{"OKX_20031312_2225_N0R.gif", 0},
                                         StampCase{"OKX_20031012_2460_N0R.gif", 0},
                                         StampCase{"OKX_2003101x_2225_N0R.gif", 0},
                                         StampCase{"OKX_20031012", 0}, StampCase{"", 0}));

TEST(MinutesAgoTest, CutsTowardZeroAndAddsOne)
{
    const DateTime then = October12At2225;
    // 725 seconds are 12.08 minutes, cut to 12, plus one gives 13.
    EXPECT_EQ(MinutesAgo(then, then + (12 * 60 + 5) / 86400.0), 13);
    EXPECT_EQ(MinutesAgo(then, then + 59 / 86400.0), 1);
    // A time 1.5 minutes ahead is cut to -1, plus one gives 0; rounding down would give -1
    // instead.
    EXPECT_EQ(MinutesAgo(then, then - 90 / 86400.0), 0);
    // Times centuries apart stay inside int's range instead of overflowing it.
    EXPECT_EQ(MinutesAgo(SafeEncodeDateTime(9999, 12, 31, 0, 0, 0, 0), then),
              std::numeric_limits<int>::min());
    // A billion days are 1.44e12 minutes, far above what an int holds, so the result stops at the
    // maximum.
    EXPECT_EQ(MinutesAgo(then, 1e9), std::numeric_limits<int>::max());
}

TEST(RadarAgeLineTest, NamesSiteMinutesAndBothTimesWithTheUsersSeparators)
{
    // The local time is text that goes into the line unchanged, while the UTC time and date are
    // formatted from the stamp. Empty separators in the last argument give ':' and '/'.
    EXPECT_EQ(RadarAgeLine(106, 13, QStringLiteral("6:25 PM"), October12At2225, {}),
              QStringLiteral(" NY - New York City      13  minutes ago at 6:25 PM = 22:25 UTC  "
                             "10/12/2003"));
    EXPECT_EQ(RadarAgeLine(28, 2, QStringLiteral("16.25"), October12At2225, {u'.', u'.'}),
              QStringLiteral(" CO - Denver      2  minutes ago at 16.25 = 22.25 UTC  10.12.2003"));
}

}  // namespace
}  // namespace nimbrel
