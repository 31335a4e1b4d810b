/*
 * Checks date-times held as a double that counts days, with the time of day as the fraction. Parts
 * are validated, encoded into such a value, decoded again and converted to and from QDateTime,
 * with known serial numbers as fixed points. The search for the nth weekday of a month is checked
 * twice, against a table and against a slow walk through the days. Bad input is expected to give
 * fixed fallback values, not errors.
 */
#include "util/date_time.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace nimbrel {
namespace {

struct Parts {
    int year, month, day, hour, minute, second, millisecond;
};

TEST(IsValidDateTime, ChecksCalendarAndTimeOfDay)
{
    // A century year is a leap year only when 400 divides it, so 29 February exists in 2000 but
    // not in 1900. Hour 24 passes as exactly 24:00:00.000 and fails with one millisecond more.
    const struct {
        Parts parts;
        bool valid;
    } cases[] = {
        {{2008, 2, 29, 0, 0, 0, 0}, true},       {{2009, 2, 29, 0, 0, 0, 0}, false},
        {{1900, 2, 29, 0, 0, 0, 0}, false},      {{2000, 2, 29, 0, 0, 0, 0}, true},
        {{2008, 12, 14, 24, 0, 0, 0}, true},     {{2008, 12, 14, 24, 0, 0, 1}, false},
        {{2008, 12, 14, 24, 1, 0, 0}, false},    {{2008, 12, 14, 23, 59, 59, 999}, true},
        {{2008, 12, 14, 23, 60, 0, 0}, false},   {{2008, 12, 14, 23, 0, 60, 0}, false},
        {{2008, 12, 14, 23, 0, 0, 1000}, false}, {{2008, 12, 14, -1, 0, 0, 0}, false},
        {{2008, 4, 31, 0, 0, 0, 0}, false},      {{2008, 13, 1, 0, 0, 0, 0}, false},
        {{2008, 0, 1, 0, 0, 0, 0}, false},       {{2008, 1, 0, 0, 0, 0, 0}, false},
        {{1, 1, 1, 0, 0, 0, 0}, true},           {{9999, 12, 31, 0, 0, 0, 0}, true},
        {{0, 1, 1, 0, 0, 0, 0}, false},          {{10000, 1, 1, 0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        const Parts& p = c.parts;
        EXPECT_EQ(
            IsValidDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond),
            c.valid)
            << p.year << '-' << p.month << '-' << p.day << ' ' << p.hour << ':' << p.minute << ':'
            << p.second << '.' << p.millisecond;
    }
}

TEST(SafeEncodeDateTime, CountsDaysSinceEpochWithTimeAsFraction)
{
    // Day 0 is 30 December 1899, which makes 14 December 2008 day 39796; 22:51 adds 22.85 of 24
    // hours. Invalid parts give 0, the same value as the epoch. Hour 24 gives 0 too, although
    // IsValidDateTime accepts it.
    const struct {
        Parts parts;
        double expected;
    } cases[] = {
        {{2008, 12, 14, 22, 51, 0, 0}, 39796 + 22.85 / 24},
        {{1899, 12, 31, 0, 0, 0, 0}, 1},
        {{1900, 1, 1, 12, 0, 0, 0}, 2.5},
        {{1900, 3, 1, 0, 0, 0, 0}, 61},
        {{2008, 12, 14, 0, 0, 0, 500}, 39796 + 0.5 / 86400},
        {{2008, 12, 14, 24, 0, 0, 0}, 0},
        {{2008, 2, 30, 0, 0, 0, 0}, 0},
        {{0, 12, 14, 0, 0, 0, 0}, 0},
        {{2008, 0, 14, 0, 0, 0, 0}, 0},
        {{2008, 12, 0, 0, 0, 0, 0}, 0},
        {{2008, 12, 14, 0, 0, 0, -1}, 0},
    };
    for (const auto& c : cases) {
        const Parts& p = c.parts;
        EXPECT_DOUBLE_EQ(
            SafeEncodeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond),
            c.expected)
            << p.year << '-' << p.month << '-' << p.day << ' ' << p.hour;
    }
}

TEST(NthWeekdayOfMonth, FindsOccurrenceOrLastOne)
{
    // Weekdays run from 1 for Monday to 7 for Sunday. The Sundays of March 2008 are 2, 9, 16, 23
    // and 30, so the second is 9 and the fifth 30. An occurrence past the last gives the last,
    // even for INT_MAX, which must not overflow on the way. A weekday, year, month or occurrence
    // out of range gives 7.
    const struct {
        int weekday, year, month, occurrence, expected;
    } cases[] = {
        {7, 2008, 3, 2, 9},  {7, 2008, 11, 1, 2}, {7, 2008, 3, 5, 30},       {7, 2008, 0, 2, 7},
        {0, 2008, 3, 1, 7},  {7, 0, 3, 1, 7},     {7, 2008, 3, 0, 7},        {8, 2008, 3, 1, 7},
        {7, 2008, 13, 1, 7}, {1, 2024, 1, 1, 1},  {7, 2024, 2, 5, 25},       {4, 2024, 2, 5, 29},
        {7, 2024, 9, 6, 29}, {6, 2024, 9, 1, 7},  {7, 2024, 3, INT_MAX, 31}, {3, 2023, 2, 4, 22},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NthWeekdayOfMonth(c.weekday, c.year, c.month, c.occurrence), c.expected)
            << c.weekday << ' ' << c.year << '-' << c.month << " #" << c.occurrence;
    }
}

// Walks the month day by day, as the rule is stated, to check the computed form.
int WalkToWeekday(int weekday, int year, int month, int occurrence)
{
    int count = 0;
    int found = 0;
    // When the month ends before the count is reached, found still holds the last match, the same
    // fallback the tested function has.
    for (QDate d(year, month, 1); d.month() == month && count < occurrence; d = d.addDays(1)) {
        if (d.dayOfWeek() == weekday) {
            ++count;
            found = d.day();
        }
    }
    return found;
}

TEST(NthWeekdayOfMonth, AgreesWithDayByDayWalk)
{
    // These 33 years span a full 28-year calendar cycle, so each month length meets each starting
    // weekday. No weekday occurs six times in a month, so occurrence 6 always exercises the
    // fallback.
    for (int year = 1999; year <= 2031; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int weekday = 1; weekday <= 7; ++weekday) {
                for (int occurrence = 1; occurrence <= 6; ++occurrence) {
                    ASSERT_EQ(NthWeekdayOfMonth(weekday, year, month, occurrence),
                              WalkToWeekday(weekday, year, month, occurrence))
                        << weekday << ' ' << year << '-' << month << " #" << occurrence;
                }
            }
        }
    }
}

TEST(DecodeDateTime, ReturnsTheEncodedParts)
{
    // The parts include a leap day, the last millisecond of a day and single milliseconds, where a
    // fraction that is cut off instead of rounded would come back one too low.
    const Parts cases[] = {{2008, 12, 14, 22, 51, 0, 0},   {1899, 12, 31, 0, 0, 0, 0},
                           {2000, 2, 29, 23, 59, 59, 999}, {2024, 3, 10, 2, 30, 0, 0},
                           {9999, 12, 31, 12, 0, 0, 1},    {1900, 3, 1, 6, 7, 8, 9}};
    for (const Parts& p : cases) {
        const DateTimeParts decoded = DecodeDateTime(
            SafeEncodeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond));
        EXPECT_EQ(decoded.year, p.year);
        EXPECT_EQ(decoded.month, p.month);
        EXPECT_EQ(decoded.day, p.day);
        EXPECT_EQ(decoded.hour, p.hour);
        EXPECT_EQ(decoded.minute, p.minute);
        EXPECT_EQ(decoded.second, p.second);
        EXPECT_EQ(decoded.millisecond, p.millisecond);
        EXPECT_EQ(decoded.dayOfWeek, QDate(p.year, p.month, p.day).dayOfWeek());
    }
}

TEST(DecodeDateTime, EpochIsSaturdayAndRoundsToTheMillisecond)
{
    const DateTimeParts epoch = DecodeDateTime(0);
    EXPECT_EQ(QDate(epoch.year, epoch.month, epoch.day), QDate(1899, 12, 30));
    EXPECT_EQ(epoch.dayOfWeek, 6);

    // A tenth of a millisecond before midnight rounds up to midnight, and the carry must reach the
    // date: 15 December at 0:00, not 14 December at 24:00.
    const DateTimeParts almostMidnight = DecodeDateTime(39796 + 1 - 0.1 / MillisecondsPerDay);
    EXPECT_EQ(QDate(almostMidnight.year, almostMidnight.month, almostMidnight.day),
              QDate(2008, 12, 15));
    EXPECT_EQ(almostMidnight.hour, 0);
    EXPECT_EQ(almostMidnight.millisecond, 0);
}

TEST(DecodeDateTime, CoversTheYearsOneTo9999)
{
    const DateTimeParts first = DecodeDateTime(SafeEncodeDateTime(1, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(QDate(first.year, first.month, first.day), QDate(1, 1, 1));
    const DateTimeParts last = DecodeDateTime(SafeEncodeDateTime(9999, 12, 31, 23, 59, 59, 0));
    EXPECT_EQ(QDate(last.year, last.month, last.day), QDate(9999, 12, 31));
}

TEST(DecodeDateTime, GivesNoPartsOutsideTheCalendar)
{
    // 1 January of year 1 is day -693593 and 31 December 9999 is day 2958465, so the first two
    // values lie just outside. For the huge values, infinities and NaN the range has to be checked
    // before any conversion to an integer, which C++ leaves undefined for them.
    const double beyond[] = {-693593.5, 2958466, 1e8, -1e8, 1e300, -1e300,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double value : beyond) {
        const DateTimeParts parts = DecodeDateTime(value);
        EXPECT_EQ(parts.year, 0) << value;
        EXPECT_EQ(parts.month, 0) << value;
        EXPECT_EQ(parts.day, 0) << value;
        EXPECT_EQ(parts.dayOfWeek, 0) << value;
        EXPECT_EQ(parts.hour, 0) << value;
    }
}

TEST(QDateTimeConversion, KeepsWallClockFields)
{
    const QDateTime wallClock(QDate(2024, 3, 10), QTime(2, 30, 15, 250));
    const DateTime value = FromQDateTime(wallClock);
    EXPECT_DOUBLE_EQ(value, SafeEncodeDateTime(2024, 3, 10, 2, 30, 15, 250));

    const QDateTime back = ToQDateTime(value);
    EXPECT_EQ(back.date(), wallClock.date());
    EXPECT_EQ(back.time(), wallClock.time());
    // Exact equality is meant here: a whole number of milliseconds must survive the round trip
    // without drift.
    EXPECT_EQ(FromQDateTime(back), value);
}

TEST(QDateTimeConversion, InvalidDateTimeGivesZero) { EXPECT_EQ(FromQDateTime(QDateTime()), 0); }

TEST(Now, LiesBetweenLocalClockReadingsAroundIt)
{
    // Two readings around the call bracket it, so no tolerance for slow machines is needed.
    const DateTime before = FromQDateTime(QDateTime::currentDateTime());
    const DateTime now = Now();
    const DateTime after = FromQDateTime(QDateTime::currentDateTime());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace nimbrel
