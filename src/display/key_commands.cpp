/*
 * Turns a released key's virtual-key code into a display command through a chain of tests in which
 * the first match wins. The wall display's variant runs the same chain and then filters out its
 * catch-all result.
 */
#include "display/key_commands.h"

#include "platform/key_codes.h"

namespace nimbrel {

namespace {

int UpperCaseLetter(int virtualKey)
{
    // The test and the shift work on the plain number: 122 ('z') becomes 122 - 97 + 65 = 90 ('Z').
    return virtualKey >= 'a' && virtualKey <= 'z' ? virtualKey - 'a' + 'A' : virtualKey;
}

}  // namespace

KeyCommand CommandForKey(int virtualKey)
{
    const int letter = UpperCaseLetter(virtualKey);
    if (letter == 'Z') {
        return KeyCommand::Zoom;
    }
    if (virtualKey == platform::VkDown || virtualKey == platform::VkRight) {
        return KeyCommand::NextStation;
    }
    if (virtualKey == platform::VkUp || virtualKey == platform::VkLeft) {
        return KeyCommand::PreviousStation;
    }
    if (letter == 'M') {
        return KeyCommand::Report;
    }
    if (letter == 'C') {
        return KeyCommand::Configure;
    }
    if (virtualKey == platform::VkF1 || letter == 'H') {
        return KeyCommand::Help;
    }
    return letter == 'A' ? KeyCommand::About : KeyCommand::Close;
}

KeyCommand WallDisplayCommandForKey(int virtualKey)
{
    const KeyCommand command = CommandForKey(virtualKey);
    // Compared without upper-casing, so code 81 closes while 113 ('q') gives None.
    if (command != KeyCommand::Close || virtualKey == platform::VkEscape || virtualKey == 'Q') {
        return command;
    }
    return KeyCommand::None;
}

}  // namespace nimbrel
