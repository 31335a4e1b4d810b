#pragma once

#include <cstdint>

namespace nimbrel {

// Tells one fetch of a feed from the next: what an older fetch still hands over is not taken.
using FetchId = std::uint64_t;

}  // namespace nimbrel
