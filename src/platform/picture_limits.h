#pragma once

namespace nimbrel::platform {

// A decoded picture is refused, before anything is allocated for it, when it is wider or higher
// than this: the radar layers are 600 x 550, and a hostile file must not claim gigabytes.
inline constexpr int MaxPictureSide = 4096;

}  // namespace nimbrel::platform
