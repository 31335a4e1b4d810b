#pragma once

namespace nimbrel::platform {

// A picture is refused on its header, before anything is allocated or decoded for it, when it is
// wider or higher than this: twice the radar layers' 600 x 550. Every layer of a hostile server's
// 4096 x 4096 would take a second to decode and triple the memory.
inline constexpr int MaxPictureWidth = 1200;
inline constexpr int MaxPictureHeight = 1100;

// The compressed bytes a picture's pixels may take: LZW never needs more than 12 bits a pixel, with
// a clear code every few thousand codes and a length byte every 255, so 1.6 bytes a pixel and a
// few blocks of slack pass every honest picture. A picture made mostly of clear codes, which cost
// the decoder a table reset each and yield nothing, is refused at once instead of taking seconds.
constexpr long long MaxPictureDataBytes(long long pixels) { return pixels * 8 / 5 + 1024; }

// At least one pixel, and within the limits on both sides.
constexpr bool WithinPictureLimits(long long width, long long height)
{
    return width > 0 && height > 0 && width <= MaxPictureWidth && height <= MaxPictureHeight;
}

}  // namespace nimbrel::platform
