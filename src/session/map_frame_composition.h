#pragma once

#include <QImage>

#include "fetch/radar/radar_map_service.h"
#include "settings/settings.h"

namespace nimbrel {

// The radius of the range ring: 124 nautical miles, the reach of the base reflectivity that the
// classic short-range pictures ringed.
inline constexpr double RangeRingNauticalMiles = 124;

// Composes a frame of a map service, in the order of the classic layers: the ground (the Topo
// layer, else the background colour), the radar picture, the map layers Counties, Rivers,
// Highways and Cities, the warnings layer, the range ring (short range only, as the classic tree
// had), the legend in the upper right corner, and the site and user dots. The switches of the
// settings choose the layers as for the classic tree; a null warnings layer is left out.
QImage ComposeMapFrame(const MapFrame& frame, const MapFrames& frames, const QImage& warningsLayer,
                       const Settings& settings);

// The range ring around the site at the centre of a frame of that georeference: a circle on the
// ground, so wider than high in degrees away from the equator.
void DrawRangeRing(QImage& frame, const ScaledPosition& georeference);

}  // namespace nimbrel
