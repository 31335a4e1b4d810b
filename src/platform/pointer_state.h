#pragma once

namespace nimbrel::platform {

// The pointer's display count, as the desktop keeps it: each hide lowers it, each show raises
// it, and the pointer is visible while the count is 0 or more. Hidden means a blank cursor over
// every window of this program.
void ShowPointer();
void HidePointer();
int PointerDisplayCount();

// The taskbar: X11 desktops keep their panels under a full-screen window by themselves, so these
// only keep the state the display asked for.
void HideTaskbar();
void RestoreTaskbar();
bool TaskbarHidden();

// At process end, whatever happened before: one more show of the pointer and the taskbar back.
void RestoreAtExit();

}  // namespace nimbrel::platform
