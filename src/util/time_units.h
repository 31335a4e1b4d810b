#pragma once

namespace nimbrel {

// Date-times count days; these are the shorter units in days and milliseconds.
inline constexpr double MinutesPerDay = 1440;
inline constexpr double SecondsPerDay = 86400;
inline constexpr double MillisecondsPerDay = 86'400'000;
inline constexpr double OneMinute = 1 / MinutesPerDay;
inline constexpr double OneSecond = 1 / SecondsPerDay;

}  // namespace nimbrel
