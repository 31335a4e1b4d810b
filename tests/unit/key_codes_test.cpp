/*
 * Checks the two steps from a key press to an action: VirtualKeyCode turns a Qt key and its
 * modifiers into a number, and CommandForKey or WallDisplayCommandForKey turns such a number into
 * a command. The two command tables differ mainly in what an unassigned key does.
 */
#include "platform/key_codes.h"

#include <gtest/gtest.h>

#include "display/key_commands.h"

namespace nimbrel {
namespace {

// The keypad modifier changes digits and signs, so 7 goes from 0x37 to 0x67 and minus from 0xBD to
// 0x6D, but End and Down keep their codes. Shift does not alter a letter's code. An unknown key
// gives 0.
TEST(KeyCodesTest, QtKeysBecomeVirtualKeyCodes)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 0x41},        {Qt::Key_Z, Qt::ShiftModifier, 0x5A},
        {Qt::Key_7, Qt::NoModifier, 0x37},        {Qt::Key_7, Qt::KeypadModifier, 0x67},
        {Qt::Key_Minus, Qt::NoModifier, 0xBD},    {Qt::Key_Minus, Qt::KeypadModifier, 0x6D},
        {Qt::Key_End, Qt::KeypadModifier, 0x23},  {Qt::Key_F1, Qt::NoModifier, 0x70},
        {Qt::Key_F11, Qt::NoModifier, 0x7A},      {Qt::Key_Left, Qt::NoModifier, 0x25},
        {Qt::Key_Down, Qt::KeypadModifier, 0x28}, {Qt::Key_Shift, Qt::ShiftModifier, 0x10},
        {Qt::Key_Escape, Qt::NoModifier, 0x1B},   {Qt::Key_Colon, Qt::ShiftModifier, 0xBA},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::VirtualKeyCode(c.key, c.modifiers), c.code) << std::hex << c.key;
    }
}

// Key codes and characters share one number range, so some keys act as letters: F11 is 0x7A, which
// is also 'z' and zooms, and keypad minus is 0x6D, which is 'm' and asks for the report. 0x70 is
// F1 and also 'p', hence Help, while 'P' closes. 0x15A must not be cut to its low byte 0x5A, which
// would read as 'Z'.
TEST(KeyCommandsTest, CodesActAsTheLettersTheyReadAs)
{
    const struct {
        int code;
        KeyCommand command;
    } cases[] = {
        {'Z', KeyCommand::Zoom},
        {'z', KeyCommand::Zoom},
        {0x28, KeyCommand::NextStation},
        {0x27, KeyCommand::NextStation},
        {0x26, KeyCommand::PreviousStation},
        {0x25, KeyCommand::PreviousStation},
        {'M', KeyCommand::Report},
        {'m', KeyCommand::Report},
        {'C', KeyCommand::Configure},
        {'c', KeyCommand::Configure},
        {0x70, KeyCommand::Help},
        {'H', KeyCommand::Help},
        {'h', KeyCommand::Help},
        {'A', KeyCommand::About},
        {'a', KeyCommand::About},
        {'P', KeyCommand::Close},
        {0x10, KeyCommand::Close},
        {0, KeyCommand::Close},
        {0x15A, KeyCommand::Close},  // no character of its own
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandForKey(c.code), c.command) << std::hex << c.code;
    }
}

// A wall display acts on the saver's keys; of the rest only Escape and Q end it.
TEST(KeyCommandsTest, OnAWallDisplayOnlyEscapeAndQEndIt)
{
    // P and 0x10 close in the table above but do nothing here, so Escape and Q need entries of
    // their own.
    const struct {
        int code;
        KeyCommand command;
    } cases[] = {
        {'Z', KeyCommand::Zoom},     {0x28, KeyCommand::NextStation}, {'M', KeyCommand::Report},
        {'C', KeyCommand::Configure}, {0x70, KeyCommand::Help},        {'A', KeyCommand::About},
        {0x1B, KeyCommand::Close},   {'Q', KeyCommand::Close},        {'P', KeyCommand::None},
        {0x10, KeyCommand::None},    {0x20, KeyCommand::None},        {0x71, KeyCommand::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WallDisplayCommandForKey(c.code), c.command) << std::hex << c.code;
    }
}

}  // namespace
}  // namespace nimbrel
