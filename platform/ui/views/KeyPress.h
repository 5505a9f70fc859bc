#pragma once

#include <string>

namespace ui {

// One press of a key of a hardware keyboard, as a first responder that takes keys as they come (a web page)
// gets it: which key, what it types, and the modifiers held. Text inputs take the keys' meaning instead
// (insertText, deleteBackward, returnKey).
struct KeyPress {
    enum class Key {
        // A key that types `characters`.
        Character,
        Return,
        Tab,
        Backspace,
        Delete,
        Left,
        Right,
        Up,
        Down,
        Home,
        End,
        PageUp,
        PageDown,
    };

    Key key = Key::Character;
    // What the key types without Control and Alt ("a" for Control+A); empty for the other keys.
    std::string characters;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

}  // namespace ui
