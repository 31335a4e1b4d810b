#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <array>

#include "geo_box.h"

namespace nimbrel::map_service {

enum class RadarProduct { Reflectivity, Velocity, OneHourRain, StormTotalRain, Hydrometeors };

// One layer kind of a radar site's map service: the end of its name (after "{site}_"), its
// title, its style and what it draws.
struct RadarLayerKind {
    const char* suffix;
    const char* title;
    const char* style;
    RadarProduct product;
};

// The layers the NWS map service offers for a site, named as its capabilities name them.
inline constexpr std::array<RadarLayerKind, 5> RadarLayerKinds{{
    {"sr_bref", "Super-Resolution Base Reflectivity", "radar_reflectivity",
     RadarProduct::Reflectivity},
    {"sr_bvel", "Super-Resolution Base Velocity", "radar_velocity", RadarProduct::Velocity},
    {"boha", "One-Hour Precipitation Accumulation", "radar_precipitation",
     RadarProduct::OneHourRain},
    {"bdsa", "Storm-Total Precipitation Accumulation", "radar_storm_total",
     RadarProduct::StormTotalRain},
    {"bdhc", "Hydrometeor Classification", "radar_hydrometeor", RadarProduct::Hydrometeors},
}};

// The product over `box` at `size` at `time`, transparent where it shows nothing and outside
// `coverage` (the radar's reach).
QImage DrawRadarProduct(RadarProduct product, const GeoBox& box, QSize size, const QDateTime& time,
                        const GeoBox& coverage);

// The product's colour scale as a legend.
QImage RadarLegend(RadarProduct product);

}  // namespace nimbrel::map_service
