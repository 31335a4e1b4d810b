/*
 * Remembers for each server the layout it last answered in, and judges a server not heard from yet
 * by its host name or path. Answered writes the table and Known reads it under one mutex, both
 * keyed through ServerKey, so that spellings of one address share an entry. Order builds on Known
 * to put the likeliest layout first.
 */
#include "fetch/radar/radar_layouts.h"

#include <QUrl>
#include <algorithm>

#include "fetch/radar/radar_paths.h"

namespace nimbrel {

namespace {

// "radar.example" and "http://radar.example/" are the same server.
QString ServerKey(const QString& server) { return RadarUrl(server.trimmed(), QString()).toLower(); }

bool IsHost(const QString& server, const char* host)
{
    return QUrl(RadarUrl(server.trimmed(), QString())).host().compare(
               QLatin1String(host), Qt::CaseInsensitive) == 0;
}

// The NWS retired the classic tree on this host in December 2020 (SCN 20-85).
bool IsNwsRadarHost(const QString& server) { return IsHost(server, "radar.weather.gov"); }

// The GeoServer behind the NWS radar viewer, and any server under GeoServer's own path.
bool IsMapServiceByName(const QString& server)
{
    const QUrl url(RadarUrl(server.trimmed(), QString()));
    return IsHost(server, "opengeo.ncep.noaa.gov") ||
           url.path().endsWith(QStringLiteral("/geoserver"), Qt::CaseInsensitive);
}

}  // namespace

QString RadarLayoutName(RadarLayout layout)
{
    switch (layout) {
    case RadarLayout::Stills:
        return QStringLiteral("today's stills");
    case RadarLayout::MapService:
        return QStringLiteral("map service");
    case RadarLayout::ClassicTree:
        break;
    }
    return QStringLiteral("classic tree");
}

std::array<RadarLayout, 3> RadarLayoutMemory::Order(const QString& server) const
{
    std::array<RadarLayout, 3> order{RadarLayout::MapService, RadarLayout::Stills,
                                     RadarLayout::ClassicTree};
    // Known takes the mutex itself; holding it here as well would deadlock, since std::mutex is
    // not recursive.
    if (const std::optional<RadarLayout> known = Known(server)) {
        // Stable, so the other two keep their order: with Stills known, the result is Stills,
        // MapService, ClassicTree.
        std::stable_partition(order.begin(), order.end(),
                              [&known](RadarLayout layout) { return layout == *known; });
    }
    return order;
}

std::optional<RadarLayout> RadarLayoutMemory::Known(const QString& server) const
{
    const std::lock_guard lock(mutex_);
    const auto found = layouts_.constFind(ServerKey(server));
    if (found != layouts_.constEnd()) {
        return *found;
    }
    // Reached only without a recorded answer, so what a server has served outranks a guess from
    // its address.
    if (IsMapServiceByName(server)) {
        return RadarLayout::MapService;
    }
    return IsNwsRadarHost(server) ? std::optional(RadarLayout::Stills) : std::nullopt;
}

void RadarLayoutMemory::Answered(const QString& server, RadarLayout layout)
{
    const std::lock_guard lock(mutex_);
    // Replaces an earlier entry, so the latest answer decides when a server changes its layout.
    layouts_.insert(ServerKey(server), layout);
}

}  // namespace nimbrel
