/*
 * Converts between calendar fields and a day count held as a double, where the whole part picks
 * the day and the fraction the time. Encoding and decoding both go through Julian day numbers and
 * share one epoch constant, so they must change together. Fields are checked before they are
 * encoded, and values are checked against the decodable range before they are split.
 */
#include "util/date_time.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace nimbrel {
namespace {

constexpr qint64 EpochJulianDay = 2415019;  // 30 December 1899
constexpr qint64 MillisecondsPerDayCount = 86'400'000;
constexpr int MaxOccurrencesInMonth = 5;
constexpr DateTime FirstDecodableDay = -693593;  // 1 January 0001
constexpr DateTime EndOfDecodableDays = 2958466;  // 1 January 10000

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table; IsValidDate tests it first and
// relies on short-circuiting.
int DaysInMonth(int year, int month)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

bool IsTimeOfDay(int hour, int minute, int second, int millisecond)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
           millisecond >= 0 && millisecond <= 999;
}

// The time is added forwards even before the epoch: 28 December 1899 18:00 is -2 + 0.75 = -1.25.
DateTime Encode(const QDate& date, int millisecondOfDay)
{
    return static_cast<double>(date.toJulianDay() - EpochJulianDay) +
           millisecondOfDay / MillisecondsPerDay;
}

}  // namespace

bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second,
                     int millisecond)
{
    const bool endOfDay = hour == 24 && minute == 0 && second == 0 && millisecond == 0;
    return IsValidDate(year, month, day) &&
           (IsTimeOfDay(hour, minute, second, millisecond) || endOfDay);
}

DateTime SafeEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                            int millisecond)
{
    // The 0 returned here is also the value of 30 December 1899 00:00, so a caller cannot tell the
    // two apart.
    if (!IsValidDate(year, month, day) || !IsTimeOfDay(hour, minute, second, millisecond)) {
        return 0;
    }
    const int millisecondOfDay = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
    return Encode(QDate(year, month, day), millisecondOfDay);
}

int NthWeekdayOfMonth(int weekday, int year, int month, int occurrence)
{
    if (weekday < 1 || weekday > 7 || occurrence < 1 || !IsValidDate(year, month, 1)) {
        return 7;
    }
    const int firstWeekday = QDate(year, month, 1).dayOfWeek();
    // For the second Sunday (7) of March 2024, which starts on a Friday (5), the first Sunday is 1
    // + 2 = 3 and the result 10.
    const int firstDay = 1 + (weekday - firstWeekday + 7) % 7;
    int day = firstDay + 7 * (std::min(occurrence, MaxOccurrencesInMonth) - 1);
    // A fifth Sunday in November 2024 would be 3 + 28 = 31, past the month's 30 days, so it steps
    // back to 24.
    while (day > DaysInMonth(year, month)) {
        day -= 7;
    }
    return day;
}

DateTimeParts DecodeDateTime(DateTime value)
{
    if (!(value >= FirstDecodableDay && value < EndOfDecodableDays)) {  // NaN included
        return {};
    }
    // Rounding before the split lets a time just short of midnight carry into the next day.
    const qint64 total = std::llround(value * MillisecondsPerDay);
    qint64 days = total / MillisecondsPerDayCount;
    // Division truncates towards zero, so negative values need a step down: -1.25 gives -1 with a
    // negative remainder, corrected to day -2 and 18:00.
    if (total % MillisecondsPerDayCount < 0) {
        --days;
    }
    const qint64 millisecondOfDay = total - days * MillisecondsPerDayCount;
    const QDate date = QDate::fromJulianDay(EpochJulianDay + days);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(millisecondOfDay));

    DateTimeParts parts;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    parts.millisecond = time.msec();
    parts.dayOfWeek = date.dayOfWeek();
    return parts;
}

DateTime FromQDateTime(const QDateTime& value)
{
    return value.isValid() ? Encode(value.date(), value.time().msecsSinceStartOfDay()) : 0;
}

QDateTime ToQDateTime(DateTime value)
{
    // A value that cannot be decoded yields a zero date, which makes the QDateTime invalid.
    const DateTimeParts parts = DecodeDateTime(value);
    return QDateTime(QDate(parts.year, parts.month, parts.day),
                     QTime(parts.hour, parts.minute, parts.second, parts.millisecond),
                     QTimeZone::utc());
}

DateTime Now() { return FromQDateTime(QDateTime::currentDateTime()); }

}  // namespace nimbrel
