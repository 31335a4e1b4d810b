#pragma once

namespace nimbrel {

// The desktop entry the program's windows belong to: the menu entry of the settings. Its name is
// the Wayland app id; the X11 class of the windows is the application name, "nimbrel".
inline constexpr char DesktopEntryName[] = "nimbrel-settings";

// Gives the application its name, its desktop entry and the icon every window shows, from the
// sizes built into the program. Needs the application.
void SetProgramIdentity();

}  // namespace nimbrel
