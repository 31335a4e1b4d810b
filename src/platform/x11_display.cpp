/*
 * Answers each question over a short-lived connection of its own, so no display stays open between
 * calls.
 */
#include "platform/x11_display.h"

#include <X11/Xlib.h>

namespace nimbrel::platform {

bool XDisplayReachable()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

unsigned long RootWindowId()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 0;
    }
    // Read before closing, which frees the Display.
    const Window root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return root;
}

}  // namespace nimbrel::platform
