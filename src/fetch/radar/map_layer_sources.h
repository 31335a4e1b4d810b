#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstddef>

#include "fetch/wms_capabilities.h"
#include "settings/settings.h"

namespace nimbrel {

// The map layers under and over the radar that public map services draw, in the order they are
// composed over the ground (Topo is the ground itself).
enum class MapLayerKind { Topo, Counties, Rivers, Highways, Cities };
inline constexpr std::size_t MapLayerKindCount = 5;
inline constexpr std::array<MapLayerKind, MapLayerKindCount> MapLayerKinds{
    MapLayerKind::Topo, MapLayerKind::Counties, MapLayerKind::Rivers, MapLayerKind::Highways,
    MapLayerKind::Cities};

// A picture per layer, by kind; a null picture is a layer left out.
using MapLayerPictures = std::array<QImage, MapLayerKindCount>;

// "Topo", "Counties", ...: as the dialog's boxes name them.
const char* MapLayerName(MapLayerKind kind);

// The address setting of the layer's service.
const QString& MapLayerServer(const Settings& settings, MapLayerKind kind);

// Whether the layer's box is checked.
bool MapLayerChecked(const Settings& settings, MapLayerKind kind);

// Whether the layer is fetched: its box is checked and its service is set.
bool MapLayerWanted(const Settings& settings, MapLayerKind kind);

// Only Topo is opaque: it replaces the background colour.
inline bool MapLayerOpaque(MapLayerKind kind) { return kind == MapLayerKind::Topo; }

// The names of the service's layers that draw this map layer, found by their titles, bottom
// first, joined by commas as GetMap's LAYERS takes them; empty when the service has none of them.
QString MapLayerNamesOf(const WmsCapabilities& capabilities, MapLayerKind kind);

}  // namespace nimbrel
