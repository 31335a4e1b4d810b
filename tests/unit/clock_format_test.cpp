/*
 * Checks the texts a clock shows, its time and the lines above and below it, and the minute read
 * from a DateTime. At builds the moments, all on one date, so the table rows need only a time of
 * day. Two tables cover the format choices by index, and single tests cover the minute.
 */
#include "session/clock_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace nimbrel {
namespace {

DateTime At(int hour, int minute, int second)
{
    return SafeEncodeDateTime(2026, 9, 22, hour, minute, second, 0);  // a Tuesday
}

struct TimeCase {
    int hour, minute, second;
    // 0 writes twelve-hour time without a marker, 1 adds AM or PM, 2 adds A or P, and 3 writes
    // 24-hour time.
    int timeIndex;
    bool showSeconds;
    const char* expected;
};

class ClockTimeTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ClockTimeTextTest, WritesTheTimeInTheChosenFormat)
{
    const TimeCase& c = GetParam();
    EXPECT_EQ(ClockTimeText(At(c.hour, c.minute, c.second), c.timeIndex, c.showSeconds),
              QString::fromLatin1(c.expected));
}

// In twelve-hour time hour 14 becomes 2 and hour 0 becomes 12, and noon counts as PM. The hour is
// never padded, even in 24-hour time ("0:30"), while minutes and seconds have two digits.
INSTANTIATE_TEST_SUITE_P(
    AfternoonMidnightAndNoon, ClockTimeTextTest,
    ::testing::Values(
        TimeCase{14, 5, 9, 0, false, "2:05"}, TimeCase{14, 5, 9, 1, false, "2:05 PM"},
        TimeCase{14, 5, 9, 2, false, "2:05 P"}, TimeCase{14, 5, 9, 3, false, "14:05"},
        TimeCase{14, 5, 9, 0, true, "2:05:09"}, TimeCase{14, 5, 9, 1, true, "2:05:09 PM"},
        TimeCase{14, 5, 9, 2, true, "2:05:09 P"}, TimeCase{14, 5, 9, 3, true, "14:05:09"},
        TimeCase{14, 5, 9, 7, false, "2:05 PM"},  // an unknown index: AM/PM
        TimeCase{0, 30, 0, 0, false, "12:30"}, TimeCase{0, 30, 0, 3, false, "0:30"},
        TimeCase{0, 30, 0, 1, false, "12:30 AM"}, TimeCase{0, 30, 0, 2, true, "12:30:00 A"},
        TimeCase{0, 0, 5, 1, true, "12:00:05 AM"}, TimeCase{12, 0, 0, 1, false, "12:00 PM"},
        TimeCase{12, 0, 0, 2, false, "12:00 P"}, TimeCase{12, 0, 0, 3, false, "12:00"},
        TimeCase{12, 5, 9, 1, true, "12:05:09 PM"}, TimeCase{11, 59, 59, 1, true, "11:59:59 AM"}));

struct LineCase {
    int index;
    const char* top;
    const char* bottom;
};

class ClockLinesTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ClockLinesTest, ChooseWeekdayMonthAndDayOrNothing)
{
    const LineCase& c = GetParam();
    // A fixed locale keeps the day and month names independent of the machine's settings.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(TopClockLine(At(9, 0, 0), c.index, english), QString::fromLatin1(c.top));
    EXPECT_EQ(BottomClockLine(At(9, 0, 0), c.index, english), QString::fromLatin1(c.bottom));
}

// Only index 3 gives the two lines different texts; index 2 leaves both empty.
INSTANTIATE_TEST_SUITE_P(ByIndex, ClockLinesTest,
                         ::testing::Values(LineCase{0, "Tuesday", "Tuesday"},
                                           LineCase{1, "September 22", "September 22"},
                                           LineCase{2, "", ""},
                                           LineCase{3, "Tuesday", "September 22"}));

TEST(ClockFormatTest, MinuteOfHourWithinTheMinute)
{
    // Seconds of 30 and more would show a minute that is rounded instead of cut: 23:59:59 must
    // give 59, not 0.
    const struct {
        int hour, minute, second;
    } cases[] = {{14, 5, 9}, {0, 30, 30}, {23, 59, 59}, {12, 0, 20}, {7, 41, 45}};
    for (const auto& c : cases) {
        EXPECT_EQ(MinuteOfHour(At(c.hour, c.minute, c.second)), c.minute)
            << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST(ClockFormatTest, MinuteOfHourOfNaNIsZero)
{
    // NaN stands for no moment at all, so a fixed result is expected here.
    EXPECT_EQ(MinuteOfHour(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace nimbrel
