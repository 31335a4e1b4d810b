#pragma once

#include <QImage>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/gif_image.h"

namespace nimbrel {

// The layers of a radar frame, in the order of the `LayerLoaded` flags.
enum class RadarLayer {
    Topo,
    Radar,
    County,
    Rivers,
    Highways,
    Cities,
    Warnings,
    RangeRing,
    Legend
};
inline constexpr int RadarLayerCount = 9;
inline constexpr int RadarGifCount = 8;

// The slot of `RadarGifImages` that holds a GIF layer (every layer but Topo).
constexpr int GifSlotOf(RadarLayer layer)
{
    constexpr std::array<int, RadarLayerCount> gifSlots{-1, 0, 1, 2, 3, 4, 5, 6, 7};
    return gifSlots[static_cast<std::size_t>(layer)];
}

// What one radar fetch downloads. A flag of `LayerLoaded` is set exactly when its picture is a
// successful download of this fetch (for Radar, Warnings and Legend: of the current time step).
struct RadarLayers {
    std::optional<QImage> RadarJpegImage;  // the topography
    std::array<std::optional<platform::GifImage>, RadarGifCount> RadarGifImages;
    std::array<bool, RadarLayerCount> LayerLoaded{};
    QStringList FrameNames;    // the ten newest radar images, oldest first
    QStringList WarningNames;  // the same for the warnings layer
    QStringList LegendNames;   // and for the legend

    bool& Loaded(RadarLayer layer) { return LayerLoaded[static_cast<std::size_t>(layer)]; }
    bool Loaded(RadarLayer layer) const { return LayerLoaded[static_cast<std::size_t>(layer)]; }
};

}  // namespace nimbrel
