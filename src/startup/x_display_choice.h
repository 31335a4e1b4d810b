#pragma once

namespace nimbrel {

// The windowed modes run through X11: they need window ids and the pointer of an X server. With
// DISPLAY set, Qt is told to use X11 even in a Wayland session (where XWayland serves DISPLAY),
// unless the user chose a platform in QT_QPA_PLATFORM. Returns false, after saying so on standard
// error, when there is no X display to run on: Qt would abort with a note about its plugins.
bool ChooseXDisplay();

}  // namespace nimbrel
