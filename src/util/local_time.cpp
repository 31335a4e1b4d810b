#include "util/local_time.h"

#include <ctime>

namespace nimbrel {
namespace {

constexpr std::time_t Failed = -1;  // also 1969-12-31 23:59:59 UTC, which no caller asks about

// The calendar fields of the C library; milliseconds play no part in a zone's offset.
std::tm FieldsOf(const DateTimeParts& parts)
{
    std::tm fields{};
    fields.tm_year = parts.year - 1900;
    fields.tm_mon = parts.month - 1;
    fields.tm_mday = parts.day;
    fields.tm_hour = parts.hour;
    fields.tm_min = parts.minute;
    fields.tm_sec = parts.second;
    return fields;
}

}  // namespace

DateTime UtcToLocal(DateTime utc)
{
    const DateTimeParts parts = DecodeDateTime(utc);
    if (!parts.valid) {
        return utc;
    }
    std::tm fields = FieldsOf(parts);
    const std::time_t seconds = timegm(&fields);
    tzset();  // localtime_r alone keeps the zone it read first, even after $TZ changed
    std::tm local{};
    if (seconds == Failed || localtime_r(&seconds, &local) == nullptr) {
        return utc;
    }
    return utc + static_cast<double>(local.tm_gmtoff) / SecondsPerDay;
}

DateTime LocalToUtc(DateTime local)
{
    const DateTimeParts parts = DecodeDateTime(local);
    if (!parts.valid) {
        return local;
    }
    std::tm asUtc = FieldsOf(parts);
    std::tm asLocal = FieldsOf(parts);
    asLocal.tm_isdst = -1;  // the zone decides whether daylight time applies
    const std::time_t utcSeconds = timegm(&asUtc);
    const std::time_t localSeconds = mktime(&asLocal);
    if (utcSeconds == Failed || localSeconds == Failed) {
        return local;
    }
    return local - static_cast<double>(utcSeconds - localSeconds) / SecondsPerDay;
}

}  // namespace nimbrel
