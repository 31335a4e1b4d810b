#include "startup/x_display_choice.h"

#include <QByteArray>
#include <cstdio>

#include "platform/x11_display.h"

namespace nimbrel {

bool ChooseXDisplay()
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    if (chosen.isEmpty() && !display.isEmpty()) {
        // Qt would follow XDG_SESSION_TYPE=wayland to its Wayland platform.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    if ((!chosen.isEmpty() && !chosen.startsWith("xcb")) || platform::XDisplayReachable()) {
        return true;
    }
    if (display.isEmpty()) {
        std::fprintf(stderr, "nimbrel: cannot open the X display: DISPLAY is not set\n");
    } else {
        std::fprintf(stderr, "nimbrel: cannot open the X display '%s'\n", display.constData());
    }
    return false;
}

}  // namespace nimbrel
