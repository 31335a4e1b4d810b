#pragma once

#include <Qt>

namespace nimbrel::platform {

// Virtual-key codes of the desktop the display's keys were first defined on.
inline constexpr int VkShift = 0x10;
inline constexpr int VkEscape = 0x1B;
inline constexpr int VkLeft = 0x25;
inline constexpr int VkUp = 0x26;
inline constexpr int VkRight = 0x27;
inline constexpr int VkDown = 0x28;
inline constexpr int VkF1 = 0x70;
inline constexpr int VkF11 = 0x7A;
inline constexpr int VkSubtract = 0x6D;

// The virtual-key code of a Qt key (a US keyboard's codes for punctuation); the keypad modifier
// tells the numeric-keypad keys apart. 0 for a key that has no such code.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace nimbrel::platform
