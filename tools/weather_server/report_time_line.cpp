/*
 * Builds the time line of a decoded report for a given moment and puts it in place of a report's
 * second line. WithTimeLine finds that line and asks TimeLine for the new text; TimeLine writes
 * the UTC half itself and takes the US Eastern half from EasternPart, which asks
 * IsEasternDaylightTime for the offset. All of it is computed from the time passed in, without a
 * time zone database, the clock or shared state, so equal inputs give equal text.
 */
#include "report_time_line.h"

#include <array>
#include <cstdio>

namespace nimbrel::weather_server {
namespace {

// Indexed by month number minus 1. Fixed English names keep the line independent of the locale.
constexpr std::array<const char*, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// NOAA's server writes the local part of every report's time line in US Eastern time, whatever
// the station: EDT from the second Sunday of March, 07:00 UTC, to the first Sunday of November,
// 06:00 UTC; EST otherwise.
bool IsEasternDaylightTime(std::chrono::sys_seconds time)
{
    using namespace std::chrono;
    // The UTC year is enough, since both changes fall well away from New Year. For 2025 the range
    // runs from March 9, 07:00 UTC, up to but not including November 2, 06:00 UTC.
    const year y = year_month_day(floor<days>(time)).year();
    const sys_seconds start{sys_days(y / March / Sunday[2]) + hours(7)};
    const sys_seconds end{sys_days(y / November / Sunday[1]) + hours(6)};
    return time >= start && time < end;
}

// "Mar 05, 2025 - 09:51 AM EST"
std::string EasternPart(std::chrono::sys_seconds time)
{
    using namespace std::chrono;
    const bool daylight = IsEasternDaylightTime(time);
    // The date is taken after the shift, as the Eastern day can lag behind the UTC one: 02:30 UTC
    // on March 5 in winter is 09:30 PM on March 4.
    const sys_seconds local = time - hours(daylight ? 4 : 5);
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss clock(floor<minutes>(local - day));
    const long hour = clock.hours().count();
    // Hours 0 and 12 are both written as 12, and 13 becomes 1; AM or PM is decided from the
    // 24-hour value.
    const long hour12 = hour % 12 == 0 ? 12 : hour % 12;
    std::array<char, 40> part{};
    std::snprintf(part.data(), part.size(), "%s %02u, %04d - %02ld:%02ld %s %s",
                  MonthNames[static_cast<unsigned>(date.month()) - 1],
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), hour12,
                  static_cast<long>(clock.minutes().count()), hour < 12 ? "AM" : "PM",
                  daylight ? "EDT" : "EST");
    return part.data();
}

}  // namespace

std::string TimeLine(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date(day);
    // Rounds down to the minute, so 14:51:59 is written as 1451.
    const hh_mm_ss clock(floor<minutes>(time - day));
    const int year = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned dayOfMonth = static_cast<unsigned>(date.day());
    const long hour = clock.hours().count();
    const long minute = clock.minutes().count();
    std::array<char, 80> line{};
    std::snprintf(line.data(), line.size(), "%s / %04d.%02u.%02u %02ld%02ld UTC",
                  EasternPart(floor<seconds>(time)).c_str(), year, month, dayOfMonth, hour, minute);
    return line.data();
}

std::string WithTimeLine(const std::string& report, std::chrono::system_clock::time_point time)
{
    const std::size_t lineStart = report.find('\n');
    // Without a line feed, or with nothing after the first one, there is no second line to
    // replace.
    if (lineStart == std::string::npos || lineStart + 1 == report.size()) {
        return report;
    }
    // Stopping at either character keeps the line's own ending: in "A\nB\r\nC" only the "B" is
    // replaced and "\r\n" stays.
    std::size_t lineEnd = report.find_first_of("\r\n", lineStart + 1);
    if (lineEnd == std::string::npos) {
        // A second line that ends the report without a line break runs to the end; substr would
        // throw if given npos.
        lineEnd = report.size();
    }
    return report.substr(0, lineStart + 1) + TimeLine(time) + report.substr(lineEnd);
}

}  // namespace nimbrel::weather_server
