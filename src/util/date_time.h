#pragma once

#include <QDateTime>

#include "util/time_units.h"

namespace nimbrel {

// Days since 30 December 1899 00:00; the fraction is the time of day.
using DateTime = double;

bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second,
                     int millisecond);

// 0 when the parts do not form a date and a time of day (24:00 included).
DateTime SafeEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                            int millisecond);

// Day of the month of the occurrence-th weekday (1 Monday .. 7 Sunday); beyond the month's last
// such weekday gives that last one; any argument below 1, or beyond a weekday, month or year, gives
// 7.
int NthWeekdayOfMonth(int weekday, int year, int month, int occurrence);

// Calendar parts of a date-time value, rounded to the millisecond; all zero for a value outside
// the years 1 to 9999, NaN or an infinity.
struct DateTimeParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 0;  // 1 Monday .. 7 Sunday
};
DateTimeParts DecodeDateTime(DateTime value);

// Conversions to and from Qt's date-time, reading the value as a wall-clock time without a zone.
// ToQDateTime carries the fields as UTC so that no local daylight-saving gap can shift them; an
// invalid QDateTime gives 0.
DateTime FromQDateTime(const QDateTime& value);
QDateTime ToQDateTime(DateTime value);

// The current local time as a date-time value.
DateTime Now();

}  // namespace nimbrel
