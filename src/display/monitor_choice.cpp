/*
 * Picks the screen to use by name and tells whether Qt runs on Wayland.
 */
#include "display/monitor_choice.h"

#include <QGuiApplication>
#include <QScreen>

namespace nimbrel {

QScreen* ChosenMonitor(const QString& name)
{
    const QString wanted = name.trimmed();
    for (QScreen* screen : QGuiApplication::screens()) {
        // Names must match exactly, case included; only blanks around the wanted name are ignored.
        if (!wanted.isEmpty() && screen->name() == wanted) {
            return screen;
        }
    }
    return QGuiApplication::primaryScreen();
}

bool IsWaylandPlatform()
{
    // A prefix test, so "wayland-egl" counts too.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace nimbrel
