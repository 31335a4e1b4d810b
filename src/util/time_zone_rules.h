#pragma once

#include "platform/time_zone.h"
#include "util/date_time.h"

namespace nimbrel {

// Hours to add to the UTC instant t to get local time, by the given zone's rules for the year of t.
double UtcOffsetHours(DateTime t, const platform::TimeZoneInfo& zone);

// The same with the user's zone; 0 when the zone cannot be read.
double UtcOffsetHours(DateTime t);

DateTime LocalToUtc(DateTime t);
DateTime UtcToLocal(DateTime t);

}  // namespace nimbrel
