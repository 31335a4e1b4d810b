#pragma once

#include <cstdint>

namespace nimbrel {

// What a run of the program is for, as the screen-saver command line chose it.
enum class SaverMode : std::uint8_t { ChangePassword = 0, Preview = 1, Configure = 2, FullScreen = 3 };

}  // namespace nimbrel
