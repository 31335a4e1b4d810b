#pragma once

#include <cstdint>

namespace nimbrel {

// What a run of the program is for, as the screen-saver command line chose it. Hack: drawing into
// a window a screen-saver host gives, which owns the input and the password.
enum class SaverMode : std::uint8_t {
    ChangePassword = 0,
    Preview = 1,
    Configure = 2,
    FullScreen = 3,
    Hack = 4
};

}  // namespace nimbrel
