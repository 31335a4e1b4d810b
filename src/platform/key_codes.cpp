/*
 * Translates a Qt key and its modifiers into a virtual-key code in the Windows numbering. Keys
 * flagged as keypad keys go through the keypad's table first, and those it lacks fall back to the
 * main keyboard's. A result of 0 means that the key has no code here.
 */
#include "platform/key_codes.h"

#include <unordered_map>

namespace nimbrel::platform {

namespace {

// The keypad's digits have codes of their own: Key_7 gives 0x67 here but 0x37 on the main
// keyboard. Period and comma share 0x6E, so the decimal key gives one code whichever of them it
// types.
int KeypadCode(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return 0x60 + (qtKey - Qt::Key_0);
    }
    static const std::unordered_map<int, int> codes{
        {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},   {Qt::Key_Minus, VkSubtract},
        {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E},  {Qt::Key_Slash, 0x6F},
        {Qt::Key_Enter, 0x0D},    {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
        {Qt::Key_Home, 0x24},     {Qt::Key_End, 0x23},    {Qt::Key_PageUp, 0x21},
        {Qt::Key_PageDown, 0x22}, {Qt::Key_Left, VkLeft}, {Qt::Key_Up, VkUp},
        {Qt::Key_Right, VkRight}, {Qt::Key_Down, VkDown}, {Qt::Key_Clear, 0x0C},
    };
    const auto found = codes.find(qtKey);
    return found == codes.end() ? 0 : found->second;
}

// Several Qt keys may share a code, so it cannot be turned back into one key: Tab and Backtab both
// give 0x09, and "!" gives 0x31 like the digit 1.
int MainKeyboardCode(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return qtKey;  // Qt's codes of letters and digits are their upper-case characters
    }
    // Relies on both numberings being consecutive: F5 gives VkF1 + 4. Keys above F24 find no entry
    // below and give 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return VkF1 + (qtKey - Qt::Key_F1);
    }
    // Shifted punctuation keeps the code of its key on a US keyboard.
    static const std::unordered_map<int, int> codes{
        {Qt::Key_Backspace, 0x08},  {Qt::Key_Tab, 0x09},         {Qt::Key_Backtab, 0x09},
        {Qt::Key_Clear, 0x0C},      {Qt::Key_Return, 0x0D},      {Qt::Key_Enter, 0x0D},
        {Qt::Key_Shift, VkShift},   {Qt::Key_Control, 0x11},     {Qt::Key_Alt, 0x12},
        {Qt::Key_AltGr, 0x12},      {Qt::Key_Pause, 0x13},       {Qt::Key_CapsLock, 0x14},
        {Qt::Key_Escape, 0x1B},     {Qt::Key_Space, 0x20},       {Qt::Key_PageUp, 0x21},
        {Qt::Key_PageDown, 0x22},   {Qt::Key_End, 0x23},         {Qt::Key_Home, 0x24},
        {Qt::Key_Left, VkLeft},     {Qt::Key_Up, VkUp},          {Qt::Key_Right, VkRight},
        {Qt::Key_Down, VkDown},     {Qt::Key_Print, 0x2C},       {Qt::Key_Insert, 0x2D},
        {Qt::Key_Delete, 0x2E},     {Qt::Key_Help, 0x2F},        {Qt::Key_Meta, 0x5B},
        {Qt::Key_Super_L, 0x5B},    {Qt::Key_Super_R, 0x5C},     {Qt::Key_Menu, 0x5D},
        {Qt::Key_NumLock, 0x90},    {Qt::Key_ScrollLock, 0x91},  {Qt::Key_Semicolon, 0xBA},
        {Qt::Key_Colon, 0xBA},      {Qt::Key_Equal, 0xBB},       {Qt::Key_Plus, 0xBB},
        {Qt::Key_Comma, 0xBC},      {Qt::Key_Less, 0xBC},        {Qt::Key_Minus, 0xBD},
        {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},      {Qt::Key_Greater, 0xBE},
        {Qt::Key_Slash, 0xBF},      {Qt::Key_Question, 0xBF},    {Qt::Key_QuoteLeft, 0xC0},
        {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},
        {Qt::Key_Backslash, 0xDC},  {Qt::Key_Bar, 0xDC},         {Qt::Key_BracketRight, 0xDD},
        {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},  {Qt::Key_QuoteDbl, 0xDE},
        {Qt::Key_Exclam, 0x31},     {Qt::Key_At, 0x32},          {Qt::Key_NumberSign, 0x33},
        {Qt::Key_Dollar, 0x34},     {Qt::Key_Percent, 0x35},     {Qt::Key_AsciiCircum, 0x36},
        {Qt::Key_Ampersand, 0x37},  {Qt::Key_Asterisk, 0x38},    {Qt::Key_ParenLeft, 0x39},
        {Qt::Key_ParenRight, 0x30},
    };
    const auto found = codes.find(qtKey);
    return found == codes.end() ? 0 : found->second;
}

}  // namespace

int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        // A keypad "=" is not in the keypad's table, so it goes on to the main one and gives 0xBB.
        if (const int code = KeypadCode(qtKey); code != 0) {
            return code;
        }
    }
    return MainKeyboardCode(qtKey);
}

}  // namespace nimbrel::platform
