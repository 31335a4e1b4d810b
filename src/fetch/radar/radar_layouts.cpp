#include "fetch/radar/radar_layouts.h"

#include <QUrl>

#include "fetch/radar/radar_paths.h"

namespace nimbrel {

namespace {

// "radar.example" and "http://radar.example/" are the same server.
QString ServerKey(const QString& server) { return RadarUrl(server.trimmed(), QString()).toLower(); }

// The NWS retired the classic tree on this host in December 2020 (SCN 20-85).
bool IsNwsRadarHost(const QString& server)
{
    return QUrl(RadarUrl(server.trimmed(), QString())).host().compare(
               QStringLiteral("radar.weather.gov"), Qt::CaseInsensitive) == 0;
}

RadarLayout Other(RadarLayout layout)
{
    return layout == RadarLayout::Stills ? RadarLayout::ClassicTree : RadarLayout::Stills;
}

}  // namespace

QString RadarLayoutName(RadarLayout layout)
{
    return layout == RadarLayout::Stills ? QStringLiteral("today's stills")
                                         : QStringLiteral("classic tree");
}

std::array<RadarLayout, 2> RadarLayoutMemory::Order(const QString& server) const
{
    const RadarLayout first = Known(server).value_or(RadarLayout::ClassicTree);
    return {first, Other(first)};
}

std::optional<RadarLayout> RadarLayoutMemory::Known(const QString& server) const
{
    const std::lock_guard lock(mutex_);
    const auto found = layouts_.constFind(ServerKey(server));
    if (found != layouts_.constEnd()) {
        return *found;
    }
    return IsNwsRadarHost(server) ? std::optional(RadarLayout::Stills) : std::nullopt;
}

void RadarLayoutMemory::Answered(const QString& server, RadarLayout layout)
{
    const std::lock_guard lock(mutex_);
    layouts_.insert(ServerKey(server), layout);
}

}  // namespace nimbrel
