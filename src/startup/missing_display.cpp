/*
 * Combines the platform setting with a probe of the X display to tell whether an X start would
 * fail, and prints the reason.
 */
#include "startup/missing_display.h"

#include <QByteArray>
#include <cstdio>

#include "platform/x11_display.h"

namespace nimbrel {

bool ReportMissingXDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An unset platform counts as xcb and is probed; another one, such as "offscreen", needs no X
    // display.
    if ((!platform.isEmpty() && !platform.startsWith("xcb")) || platform::XDisplayReachable()) {
        return false;
    }
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        std::fprintf(stderr, "nimbrel: cannot open the X display: DISPLAY is not set\n");
    } else {
        std::fprintf(stderr, "nimbrel: cannot open the X display '%s'\n", display.constData());
    }
    return true;
}

}  // namespace nimbrel
