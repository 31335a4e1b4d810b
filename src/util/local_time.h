#pragma once

#include "util/date_time.h"

namespace nimbrel {

// Conversions between UTC and the user's local time by the C library's zone database ($TZ, else
// the system's zone), which knows every zone's history, not just one yearly rule. A value the
// library cannot convert is returned as it is (local time taken to be UTC).

DateTime UtcToLocal(DateTime utc);

// A local time that occurs twice (the repeated autumn hour) or not at all (the spring gap) is
// read as the C library's mktime reads it.
DateTime LocalToUtc(DateTime local);

}  // namespace nimbrel
