#include "util/time_zone_rules.h"

#include <cmath>

namespace nimbrel {
namespace {

constexpr qint64 MillisecondsPerMinute = 60'000;

// Compared in whole milliseconds so that a switch on the hour is not blurred by rounding.
qint64 ToMilliseconds(DateTime t) { return std::llround(t * MillisecondsPerDay); }

DateTime TransitionStart(int year, const platform::TimeZoneRule& rule)
{
    const int day = NthWeekdayOfMonth(7, year, rule.month, rule.occurrence);
    return SafeEncodeDateTime(year, rule.month, day, rule.hour, rule.minute, rule.second,
                              rule.millisecond);
}

}  // namespace

double UtcOffsetHours(DateTime t, const platform::TimeZoneInfo& zone)
{
    const int standardMinutes = -zone.bias - zone.standardBias;
    const int daylightMinutes = -zone.bias - zone.daylightBias;
    const int year = DecodeDateTime(t).year;
    const DateTime daylightStart = TransitionStart(year, zone.daylightDate);
    const DateTime standardStart = TransitionStart(year, zone.standardDate);
    if (daylightStart <= 0 || standardStart <= 0) {
        return standardMinutes / 60.0;
    }
    const qint64 asStandardTime = ToMilliseconds(t) + standardMinutes * MillisecondsPerMinute;
    const qint64 asDaylightTime = ToMilliseconds(t) + daylightMinutes * MillisecondsPerMinute;
    const bool afterDaylightStart = asStandardTime >= ToMilliseconds(daylightStart);
    const bool beforeStandardStart = asDaylightTime < ToMilliseconds(standardStart);
    const bool northern = standardStart > daylightStart;
    const bool daylight = northern ? afterDaylightStart && beforeStandardStart
                                   : afterDaylightStart || beforeStandardStart;
    return (daylight ? daylightMinutes : standardMinutes) / 60.0;
}

double UtcOffsetHours(DateTime t)
{
    const auto zone = platform::ReadUserTimeZone();
    return zone ? UtcOffsetHours(t, *zone) : 0.0;
}

// Daylight time is decided on the local time read as standard time: read as UTC instead, the
// result would be an hour off for the hours after each switch.
DateTime LocalToUtc(DateTime t)
{
    const auto zone = platform::ReadUserTimeZone();
    if (!zone) {
        return t;
    }
    const DateTime asStandardTime = t + (zone->bias + zone->standardBias) / 1440.0;
    return t - UtcOffsetHours(asStandardTime, *zone) / 24;
}

DateTime UtcToLocal(DateTime t) { return t + UtcOffsetHours(t) / 24; }

}  // namespace nimbrel
