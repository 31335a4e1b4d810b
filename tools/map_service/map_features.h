#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>

#include "geo_box.h"

namespace nimbrel::map_service {

// The synthetic map the offline layer services draw, a function of place alone, so every box
// shows the same map where boxes meet. Lines are one pixel wide at any scale: a pixel is drawn
// when a line passes through the area it covers.

// Known places of the map, for tests that find them on a picture (longitude, latitude).
// Where an east-west and a north-south primary road cross, near New York.
inline constexpr QPointF KnownRoadCrossing{-74.0, 40.75};
// Where a large river flows into a lake, near New York.
inline constexpr QPointF KnownRiverMouth{-73.5, 41.25};
// A mountain's summit: the shaded relief is lit from the north-west, so its north-western side is
// brighter than its south-eastern.
inline constexpr QPointF KnownSummit{-74.5, 41.5};
// A county corner (and a state corner two steps of four counties on).
inline constexpr QPointF KnownCountyCorner{-74.0, 41.0};
// A place (a city's dot).
inline constexpr QPointF KnownPlace{-73.75, 40.5};

enum class MapFeature {
    ShadedRelief,
    States,
    Counties,
    PrimaryRoads,
    SecondaryRoads,
    Places,
    Rivers,
    Lakes,
};

// The feature over `box` at `size`: opaque for the relief, transparent where nothing is drawn
// for the others.
QImage DrawMapFeature(MapFeature feature, const GeoBox& box, QSize size);

// The colour a feature draws in (the relief: none).
QRgb MapFeatureColour(MapFeature feature);

}  // namespace nimbrel::map_service
