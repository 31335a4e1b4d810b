#pragma once

#include <QString>
#include <optional>

#include "util/date_format.h"
#include "util/date_time.h"

namespace nimbrel {

// The interval of the animation timer in ms for a "RadarSliderPosition" of -100 to 100:
// 1000 ms at the slow end, 130 in the middle, 20 at the fast end; halves round to even.
int RadarTimerInterval(int sliderPosition);

// The UTC time a radar file name carries after its site code ("OKX_20031012_2225_N0R.gif");
// nothing when it holds no valid date and time.
std::optional<DateTime> GetRadarFileTimeStamp(const QString& fileName);

// Whole minutes from `then` to `now`, cut toward zero, plus one.
int MinutesAgo(DateTime then, DateTime now);

// The age line under the radar picture.
QString RadarAgeLine(int siteIndex, int minutes, const QString& localTime, DateTime utc,
                     DateTimeSeparators separators);

}  // namespace nimbrel
