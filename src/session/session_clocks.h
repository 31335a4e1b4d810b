#pragma once

#include <functional>

#include "util/date_time.h"

namespace nimbrel {

// The clocks a session reads: the local time the display shows, and the time in UTC that ages
// reports. Tests set both.
struct SessionClocks {
    std::function<DateTime()> local = Now;
    std::function<DateTime()> utc = NowUtc;
};

}  // namespace nimbrel
