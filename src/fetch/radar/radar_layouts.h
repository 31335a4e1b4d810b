#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <mutex>
#include <optional>

namespace nimbrel {

// How a radar server lays out its pictures: the classic "/ridge/" tree of layers and listings,
// today's ten stills per site under "/ridge/standard/", or a map service (OGC WMS) per site that
// draws any box at any time.
enum class RadarLayout { ClassicTree, Stills, MapService };

// "classic tree", "today's stills" or "map service"
QString RadarLayoutName(RadarLayout layout);

// Which layout each radar server last answered in, so that later fetches go straight to it. Shared
// by the fetches of a run, which may overlap.
class RadarLayoutMemory {
public:
    // The layouts to ask the server for, in turn: the one it last answered in, then the others;
    // for a server not heard from yet today's first, the map service and the stills, and the
    // retired classic tree last.
    std::array<RadarLayout, 3> Order(const QString& server) const;
    // What the server last answered in; before they have answered, the NWS radar host keeps
    // today's stills (its classic tree was retired), and the NWS map host and any address under
    // GeoServer's path "/geoserver" are map services.
    std::optional<RadarLayout> Known(const QString& server) const;
    bool KeepsStills(const QString& server) const { return Known(server) == RadarLayout::Stills; }
    bool IsMapService(const QString& server) const
    {
        return Known(server) == RadarLayout::MapService;
    }
    void Answered(const QString& server, RadarLayout layout);

private:
    mutable std::mutex mutex_;
    QHash<QString, RadarLayout> layouts_;  // by the server's URL base
};

}  // namespace nimbrel
