#pragma once

namespace nimbrel::platform {

// A picture is refused on its header, before anything is allocated or decoded for it, when it is
// wider or higher than this: twice the radar layers' 600 x 550. Every layer of a hostile server's
// 4096 x 4096 would take a second to decode and triple the memory.
inline constexpr int MaxPictureWidth = 1200;
inline constexpr int MaxPictureHeight = 1100;

// At least one pixel, and within the limits on both sides.
constexpr bool WithinPictureLimits(long long width, long long height)
{
    return width > 0 && height > 0 && width <= MaxPictureWidth && height <= MaxPictureHeight;
}

}  // namespace nimbrel::platform
