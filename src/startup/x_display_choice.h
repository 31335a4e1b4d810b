#pragma once

namespace nimbrel {

// What a mode needs of the window system: a window of its own, which Qt can make on X11 or on a
// Wayland compositor, or an X11 window of another program's to draw into (a preview, a hack).
enum class WindowSystemNeed { OwnWindow, ForeignX11Window };

// Chooses Qt's platform for the mode. With DISPLAY set, Qt is told to use X11 even in a Wayland
// session (where XWayland serves DISPLAY); without it, a mode that makes its own window runs on
// the Wayland compositor of WAYLAND_DISPLAY. QT_QPA_PLATFORM, when set, is the user's choice.
// Returns false, after saying so on standard error, when there is nothing the mode can run on:
// Qt would abort with a note about its plugins. `mode` names the mode in that message ("/p").
bool ChooseWindowSystem(WindowSystemNeed need, const char* mode);

}  // namespace nimbrel
