#pragma once

namespace nimbrel::platform {

// True when an X server answers on $DISPLAY; the windowed modes cannot run without one.
bool XDisplayReachable();

// The root window of the default screen; 0 without an X server.
unsigned long RootWindowId();

}  // namespace nimbrel::platform
