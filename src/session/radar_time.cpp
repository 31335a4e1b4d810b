/*
 * Converts between radar timing and what the display needs: a slider position into a timer
 * interval, an update period into a fetch limit, a file name into a UTC time, and two times into
 * an age and its line of text. The functions keep no state, so they can be called in any order.
 */
#include "session/radar_time.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sites/radar_tables.h"
#include "util/text_helpers.h"

namespace nimbrel {

namespace {

constexpr double MiddleInterval = 130;
constexpr int FastRange = 110;  // down to 20 ms
constexpr int SlowRange = 870;  // up to 1000 ms

// The integer of characters from..from+count of a field, when they hold one.
std::optional<int> Number(const QString& field, int from, int count)
{
    bool ok = false;
    // A field that ends early gives a shorter or empty piece, and toInt fails on an empty one, so
    // a truncated name yields nothing.
    const int value = field.mid(from, count).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

int RadarTimerInterval(int sliderPosition)
{
    // Multiplied before dividing, so that a position giving half a millisecond gives it exactly.
    const int p = sliderPosition;
    // Position 50 gives 130 - 55 = 75 ms and -50 gives 130 + 435 = 565 ms. Position 5 gives 124.5,
    // which rounds to 124. Nothing is clamped, so the caller must keep to -100..100.
    const double interval =
        p > 0 ? MiddleInterval - p * FastRange / 100.0 : MiddleInterval - p * SlowRange / 100.0;
    return static_cast<int>(std::nearbyint(interval));  // the default mode rounds halves to even
}

std::chrono::seconds RadarFetchTimeLimit(int updateMinutes)
{
    using std::chrono::seconds;
    constexpr seconds Margin{15};
    constexpr seconds Least{30};
    // Six minutes give 345 s; a period of zero would give -15 s and is raised to 30 s.
    return std::max(std::chrono::minutes(updateMinutes) - Margin, Least);
}

std::optional<DateTime> GetRadarFileTimeStamp(const QString& fileName)
{
    // In the header's example name, field 2 is 20031012 and field 3 is 2225, so the pieces below
    // are 2003, 10, 12, 22 and 25.
    const QString date = ExtractField(2, fileName, QStringLiteral("_")).trimmed();
    const QString time = ExtractField(3, fileName, QStringLiteral("_")).trimmed();
    const auto year = Number(date, 0, 4);
    const auto month = Number(date, 4, 2);
    const auto day = Number(date, 6, 2);
    const auto hour = Number(time, 0, 2);
    const auto minute = Number(time, 2, 2);
    if (!year || !month || !day || !hour || !minute ||
        !IsValidDateTime(*year, *month, *day, *hour, *minute, 0, 0)) {
        return std::nullopt;
    }
    return SafeEncodeDateTime(*year, *month, *day, *hour, *minute, 0, 0);
}

// The plus one comes after the cut: 90 seconds give 1 + 1 = 2, and a `then` 30 seconds ahead of
// `now` gives 0 + 1 = 1.
int MinutesAgo(DateTime then, DateTime now)
{
    // Held inside int's range, whatever the two times.
    const double minutes = std::trunc((now - then) * MinutesPerDay) + 1;
    return static_cast<int>(std::clamp<double>(minutes, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

QString RadarAgeLine(int siteIndex, int minutes, const QString& localTime, DateTime utc,
                     DateTimeSeparators separators)
{
    // The UTC part is formatted with the C locale whatever the user's own is; the local time
    // arrives as finished text.
    const QLocale c = QLocale::c();
    const RadarSite& site = RadarSites[static_cast<std::size_t>(RadarSiteRow(siteIndex))];
    return QString::fromLatin1(site.displayName) + QStringLiteral("      ") +
           QString::number(minutes) + QStringLiteral("  minutes ago at ") + localTime +
           QStringLiteral(" = ") + FormatDateTimeText(QStringLiteral("hh:mm"), utc, c, separators) +
           QStringLiteral(" UTC  ") +
           FormatDateTimeText(QStringLiteral("mm/dd/yyyy"), utc, c, separators);
}

}  // namespace nimbrel
