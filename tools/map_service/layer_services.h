#pragma once

#include <QString>
#include <array>

#include "map_features.h"
#include "radar_server.h"

namespace nimbrel::map_service {

// Offline stand-ins of the public map services that draw the map under the radar, each at the
// path its ArcGIS Server answers WMS 1.3.0 at, with layers named by number as ArcGIS names them.

struct LayerOfService {
    const char* name;  // "0", "1", ...
    const char* title;
    MapFeature feature;
};

struct LayerService {
    const char* path;   // under which the service answers
    const char* title;  // ArcGIS titles a service by its folder and name
    std::array<LayerOfService, 5> layers;
    int layerCount;
};

// USGS The National Map shaded relief (opaque); Census TIGERweb (states, counties, primary and
// secondary roads, places); USGS The National Map hydrography (large rivers and lakes).
inline constexpr std::array<LayerService, 3> LayerServices{{
    {"/arcgis/services/USGSShadedReliefOnly/MapServer/WMSServer",
     "USGSShadedReliefOnly",
     {{{"0", "USGSShadedReliefOnly", MapFeature::ShadedRelief}}},
     1},
    {"/arcgis/services/TIGERweb/tigerWMS_Current/MapServer/WMSServer",
     "TIGERweb/tigerWMS_Current",
     {{{"0", "Primary Roads", MapFeature::PrimaryRoads},
       {"1", "Secondary Roads", MapFeature::SecondaryRoads},
       {"2", "Incorporated Places", MapFeature::Places},
       {"3", "Counties", MapFeature::Counties},
       {"4", "States", MapFeature::States}}},
     5},
    {"/arcgis/services/nhd/MapServer/WMSServer",
     "nhd",
     {{{"0", "Large Scale Rivers", MapFeature::Rivers},
       {"1", "Large Scale Waterbodies", MapFeature::Lakes}}},
     2},
}};

// The answer to a request under /arcgis/: one of the layer services, or 404 for another path.
radar_data::RoutedAnswer AnswerLayerService(const radar_data::RoutedRequest& request);

// Serves the layer services under /arcgis/ from `server` (which logs each request).
void ServeLayerServices(radar_data::RadarServer& server);

}  // namespace nimbrel::map_service
