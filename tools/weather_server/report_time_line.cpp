#include "report_time_line.h"

#include <array>
#include <cstdio>

namespace nimbrel::weather_server {
namespace {

constexpr std::array<const char*, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string TimeLine(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(floor<minutes>(time - day));
    const int year = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned dayOfMonth = static_cast<unsigned>(date.day());
    const long hour = clock.hours().count();
    const long minute = clock.minutes().count();
    const long hour12 = hour % 12 == 0 ? 12 : hour % 12;
    std::array<char, 80> line{};
    std::snprintf(line.data(), line.size(),
                  "%s %02u, %04d - %02ld:%02ld %s UTC / %04d.%02u.%02u %02ld%02ld UTC",
                  MonthNames[month - 1], dayOfMonth, year, hour12, minute, hour < 12 ? "AM" : "PM",
                  year, month, dayOfMonth, hour, minute);
    return line.data();
}

std::string WithTimeLine(const std::string& report, std::chrono::system_clock::time_point time)
{
    const std::size_t lineStart = report.find('\n');
    if (lineStart == std::string::npos || lineStart + 1 == report.size()) {
        return report;
    }
    std::size_t lineEnd = report.find_first_of("\r\n", lineStart + 1);
    if (lineEnd == std::string::npos) {
        lineEnd = report.size();
    }
    return report.substr(0, lineStart + 1) + TimeLine(time) + report.substr(lineEnd);
}

}  // namespace nimbrel::weather_server
