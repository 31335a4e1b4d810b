#pragma once

namespace nimbrel::platform {

// True when an X server answers on $DISPLAY; the windowed modes cannot run without one.
bool XDisplayReachable();

}  // namespace nimbrel::platform
