#pragma once

#include <chrono>
#include <string>

namespace nimbrel::weather_server {

// The time line of a report for this moment, in the reports' own form, US Eastern time first:
// "Mar 05, 2025 - 09:51 AM EST / 2025.03.05 1451 UTC".
std::string TimeLine(std::chrono::system_clock::time_point time);

// The report with its second line replaced by the time line of time; a report of fewer than two
// lines is returned as it is.
std::string WithTimeLine(const std::string& report, std::chrono::system_clock::time_point time);

}  // namespace nimbrel::weather_server
