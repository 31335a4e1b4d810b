#pragma once

#include <QString>

class QScreen;

namespace nimbrel {

// The monitor of that name (as the window system names it, "HDMI-1"), or the primary one when
// the name is empty or no monitor has it.
QScreen* ChosenMonitor(const QString& name);

// Qt draws through a Wayland compositor, which gives a window no place on a shared desktop.
bool IsWaylandPlatform();

}  // namespace nimbrel
