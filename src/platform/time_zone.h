#pragma once

#include <QString>
#include <optional>

namespace nimbrel::platform {

// One transition of a zone: month 0 means no rule; occurrence 1..4, 5 the last; always a Sunday.
struct TimeZoneRule {
    int month = 0, occurrence = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    bool operator==(const TimeZoneRule&) const = default;
};

// Bias values in minutes, with UTC = local time + bias (+ the season's bias).
struct TimeZoneInfo {
    int bias = 0;
    int standardBias = 0;
    int daylightBias = 0;
    TimeZoneRule standardDate;  // start of standard time
    TimeZoneRule daylightDate;  // start of daylight-saving time
    bool operator==(const TimeZoneInfo&) const = default;
};

// Reads a POSIX TZ rule such as "EST5EDT,M3.2.0,M11.1.0"; nothing when it is not one.
// Transitions map onto rules only in the Sunday form "Mm.w.0" at a time of day from 0:00 to
// 23:59:59; a zone with any other transition (a Julian day, another weekday, an hour outside the
// day) keeps its standard time all year. A daylight name without transitions takes the US rules,
// as the C library does.
std::optional<TimeZoneInfo> ParsePosixTimeZone(const QString& rule);

// The POSIX rule in the footer of a TZif file of version 2 or later; empty when there is none.
QString ReadTzifFooter(const QString& path);

// The user's zone, read afresh on every call: $TZ (a zone name or path, with or without a leading
// ":", looked up in $TZDIR or the system's zone files, else a POSIX rule), and without $TZ the
// footer of /etc/localtime. Nothing when the zone cannot be read.
std::optional<TimeZoneInfo> ReadUserTimeZone();

}  // namespace nimbrel::platform
