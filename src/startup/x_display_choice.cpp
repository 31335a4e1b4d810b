/*
 * Settles QT_QPA_PLATFORM from the environment and the mode's need, so it has to run before the
 * QApplication is constructed. Wayland without DISPLAY is decided first, then a Wayland choice
 * that cannot serve a foreign X11 window, and last whether the X display can be reached.
 */
#include "startup/x_display_choice.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "platform/x11_display.h"

namespace nimbrel {

namespace {

// The compositor's socket: WAYLAND_DISPLAY as a path, or a name in XDG_RUNTIME_DIR.
QString WaylandSocketPath(const QString& display)
{
    if (QDir::isAbsolutePath(display)) {
        return display;
    }
    // With XDG_RUNTIME_DIR=/run/user/1000, "wayland-0" becomes /run/user/1000/wayland-0.
    return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(display);
}

bool ChooseWayland()
{
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString socket = WaylandSocketPath(display);
    if (!QFileInfo(socket).exists()) {
        std::fprintf(stderr, "nimbrel: cannot reach the Wayland compositor '%s': there is no %s\n",
                     qPrintable(display), qPrintable(socket));
        return false;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    return true;
}

void SayX11IsNeeded(const char* mode)
{
    std::fprintf(stderr,
                 "nimbrel: %s draws into an X11 window and needs an X display, but DISPLAY is not "
                 "set. Run it in an X11 session, or through XWayland with DISPLAY set (for "
                 "example DISPLAY=:0 nimbrel %s); on Wayland alone, use nimbrel /s or nimbrel "
                 "--window\n",
                 mode, mode);
}

}  // namespace

bool ChooseWindowSystem(WindowSystemNeed need, const char* mode)
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const bool onWayland = !qgetenv("WAYLAND_DISPLAY").isEmpty();
    // Reached only when the user named no platform and there is no DISPLAY; a set DISPLAY takes
    // the X11 path even in a Wayland session.
    if (chosen.isEmpty() && display.isEmpty() && onWayland) {
        if (need == WindowSystemNeed::OwnWindow) {
            return ChooseWayland();
        }
        SayX11IsNeeded(mode);
        return false;
    }
    // The prefix test also catches variants such as "wayland-egl".
    if (need == WindowSystemNeed::ForeignX11Window && chosen.startsWith("wayland")) {
        SayX11IsNeeded(mode);
        return false;
    }
    if (chosen.isEmpty() && !display.isEmpty()) {
        // Qt would follow XDG_SESSION_TYPE=wayland to its Wayland platform.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // `chosen` still holds the value read at the top, so the "xcb" set just above does not change
    // it: empty means X11 and is probed, while a choice such as "offscreen" passes unprobed.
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
