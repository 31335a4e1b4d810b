#pragma once

namespace nimbrel {

// What a released key does on the display, in the order the keys are tested.
enum class KeyCommand {
    Zoom,             // Z
    NextStation,      // Down or Right arrow
    PreviousStation,  // Up or Left arrow
    Report,           // M
    Configure,        // C
    Help,             // F1 or H
    About,            // A
    Close,            // any other key
    None,             // a wall display's other keys
};

// A key matches a letter when its virtual-key code, read as a character and upper-cased, is that
// letter; so F11 ('z') acts as Z and the keypad's minus ('m') as M.
KeyCommand CommandForKey(int virtualKey);

// On a wall display the same keys act, but only Escape and Q end it: a key bumped does nothing.
KeyCommand WallDisplayCommandForKey(int virtualKey);

}  // namespace nimbrel
