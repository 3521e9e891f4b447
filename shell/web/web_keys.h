// The page's keyboard events (the DOM's KeyboardEvent key and code) as the
// platform's KeyDown, KeyUp and Char events, with the virtual-key codes,
// key data and characters that the desktop back-end gives for the same keys.
#pragma once

#include <vector>

#include "platform/backend.h"

namespace qkt::web {

struct DomKey {
    bool down = true;
    const char* key = "";   // KeyboardEvent.key: "a", "A", "Enter", "ArrowLeft" ...
    const char* code = "";  // KeyboardEvent.code: "KeyA", "Digit5", "NumpadEnter" ...
    bool repeat = false;
    bool ctrl = false, alt = false;
};

// A key press or release: KeyDown or KeyUp (for a key the program knows),
// and for a press the character it types: ASCII or Latin-1, the control
// characters of Backspace, Tab, Return and Escape, Ctrl+letter.
void TranslateDomKey(const DomKey& key, std::vector<InputEvent>& out);

}  // namespace qkt::web
