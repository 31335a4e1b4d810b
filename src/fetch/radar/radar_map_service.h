#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <array>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "fetch/radar/map_layer_cache.h"
#include "fetch/radar/map_layer_sources.h"
#include "fetch/wms_capabilities.h"
#include "sites/radar_site_geo.h"
#include "sites/radar_tables.h"

namespace nimbrel {

// The capabilities of a site's map service are asked again at least this often.
inline constexpr std::chrono::minutes MapCapabilitiesLifetime{60};

// The map service of a site: "{server}/{icao in lower case}/ows" ("…/geoserver/kokx/ows").
QString MapServiceUrl(const QString& server, const QString& icao);

// How a row of RadarProducts is drawn by a site's map service: the layer "{icao}_{suffix}" over
// the site's picture box, or (zoomOut 2) a box twice as wide and high.
struct MapProduct {
    const char* layerSuffix;
    int zoomOut;
};
// Nothing for an index that names no row.
std::optional<MapProduct> MapProductOf(int productIndex);
// "kokx_sr_bref"
QString MapLayerName(const QString& icao, const MapProduct& product);

// Which rows of RadarProducts the capabilities have a layer for.
using OfferedProducts = std::array<bool, RadarProductCount>;
OfferedProducts OfferedMapProducts(const WmsCapabilities& capabilities, const QString& icao);
// "Reflectivity - Short Range, Base Velocity"; "none" when none is offered.
QString OfferedProductNames(const OfferedProducts& offered);

// The newest `count` times of a layer, oldest first.
std::vector<QDateTime> NewestTimes(const WmsLayer& layer, int count);

// Whether the layer's next scan is due by now: its newest time plus the step between its two
// newest lies in the past. Its capabilities then no longer name every time wanted.
bool NextScanDue(const WmsLayer& layer, const QDateTime& nowUtc);

// One frame of a map service: its time and its picture (null when the radar layer is off).
struct MapFrame {
    QDateTime time;
    QImage picture;
};

// What a fetch from a map service brings: the frames oldest first, the legend of the layer, the
// map layers over the frames' box, and the georeference of every frame.
struct MapFrames {
    std::vector<MapFrame> frames;
    std::optional<QImage> legend;
    MapLayerPictures layers;
    ScaledPosition georeference{};
    bool longRange = false;
};

// What the fetches of a run learnt of the map services they asked, shared by them: each site's
// capabilities with when they came, the legends by layer, and whether a failure was told.
class MapServiceMemory {
public:
    using Clock = std::chrono::steady_clock;

    // The capabilities kept for the service; nothing before any came.
    std::optional<WmsCapabilities> Capabilities(const QString& serviceUrl) const;
    // The same, only while younger than MapCapabilitiesLifetime at `now`.
    std::optional<WmsCapabilities> FreshCapabilities(const QString& serviceUrl,
                                                     Clock::time_point now) const;
    void KeepCapabilities(const QString& serviceUrl, const WmsCapabilities& capabilities,
                          Clock::time_point now);

    std::optional<QImage> Legend(const QString& legendUrl) const;
    void KeepLegend(const QString& legendUrl, const QImage& legend);

    // The map layer pictures kept in memory by their cache file, so that a refresh reads no file.
    std::optional<KeptMapLayer> KeptLayer(const QString& file) const;
    void KeepLayer(const QString& file, const KeptMapLayer& layer);

    // True the first time a failure is told after the service last worked.
    bool FirstFailure(const QString& serviceUrl);
    void Worked(const QString& serviceUrl);

private:
    struct Kept {
        WmsCapabilities capabilities;
        Clock::time_point asked;
    };
    mutable std::mutex mutex_;
    QHash<QString, Kept> capabilities_;
    QHash<QString, QImage> legends_;
    QHash<QString, KeptMapLayer> mapLayers_;
    QHash<QString, bool> failureTold_;
};

}  // namespace nimbrel
