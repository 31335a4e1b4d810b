#pragma once

#include <QString>
#include <optional>

namespace nimbrel::platform {

// One transition of a zone: month 0 means no rule; occurrence 1..4, 5 the last; always a Sunday.
struct TimeZoneRule {
    int month = 0, occurrence = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Bias values in minutes, with UTC = local time + bias (+ the season's bias).
struct TimeZoneInfo {
    int bias = 0;
    int standardBias = 0;
    int daylightBias = 0;
    TimeZoneRule standardDate;  // start of standard time
    TimeZoneRule daylightDate;  // start of daylight-saving time
};

// Reads a POSIX TZ rule such as "EST5EDT,M3.2.0,M11.1.0"; nothing when it is not one.
std::optional<TimeZoneInfo> ParsePosixTimeZone(const QString& rule);

// The POSIX rule in the footer of a TZif file of version 2 or later; empty when there is none.
QString ReadTzifFooter(const QString& path);

// The user's zone: $TZ (a POSIX rule, or a zone name looked up in the system's zone files), else
// the footer of /etc/localtime. Nothing when the zone cannot be read.
std::optional<TimeZoneInfo> ReadUserTimeZone();

}  // namespace nimbrel::platform
