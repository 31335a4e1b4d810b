#pragma once

// For the platform's X11 code only: nothing above the platform sees Xlib.
#include <X11/Xlib.h>

#include <functional>

namespace nimbrel::platform {

// Runs a request with errors caught instead of ending the process, and waits for the server's
// answer so that an error belongs to this request; true when the server reported none.
bool WithoutXErrors(Display* display, const std::function<void()>& request);

}  // namespace nimbrel::platform
