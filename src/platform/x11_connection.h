#pragma once

// For the platform's X11 code only: nothing above the platform sees Xlib.
#include <X11/Xlib.h>

namespace nimbrel::platform {

// A connection of its own to the X server, closed with the object.
struct XConnection {
    Display* display = XOpenDisplay(nullptr);

    XConnection() = default;
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    ~XConnection()
    {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
};

}  // namespace nimbrel::platform
