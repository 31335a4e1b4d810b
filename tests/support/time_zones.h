#pragma once

#include "platform/time_zone.h"

namespace nimbrel::testing_support {

// A zone with standard bias 0, as the tests of the zone rules build them.
inline platform::TimeZoneInfo Zone(int bias, int daylightBias,
                                   platform::TimeZoneRule daylightStart,
                                   platform::TimeZoneRule standardStart)
{
    platform::TimeZoneInfo zone;
    zone.bias = bias;
    zone.daylightBias = daylightBias;
    zone.daylightDate = daylightStart;
    zone.standardDate = standardStart;
    return zone;
}

}  // namespace nimbrel::testing_support
