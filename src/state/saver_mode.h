#pragma once

#include <cstdint>

namespace nimbrel {

// What a run of the program is for, as the screen-saver command line chose it. Hack: drawing into
// a window a screen-saver host gives, which owns the input and the password. Window: a wall
// display, which input never ends but Escape or Q.
enum class SaverMode : std::uint8_t {
    ChangePassword = 0,
    Preview = 1,
    Configure = 2,
    FullScreen = 3,
    Hack = 4,
    Window = 5
};

}  // namespace nimbrel
