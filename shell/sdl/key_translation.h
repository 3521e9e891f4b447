// SDL keyboard and text events as the platform's KeyDown, KeyUp and Char
// events: Windows virtual-key codes and ANSI characters.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace qkt::sdl {

struct VirtualKey {
    unsigned vk = 0;        // 0: a key the program has no use for
    bool extended = false;  // bit 24 of the key data
};

VirtualKey VirtualKeyOf(SDL_Keycode sym);

// A key press or release: KeyDown or KeyUp, and for a press the characters
// SDL reports as keys only (Backspace, Tab, Return, Escape, Ctrl+letter).
void TranslateKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out);

// Typed text (UTF-8): one Char per character of ASCII or Latin-1; the rest
// has no ANSI code and is dropped, as are malformed sequences.
void TranslateText(const char* utf8, std::vector<InputEvent>& out);

// The calculator's Latin-1 texts (titles) as the UTF-8 that SDL takes.
std::string Latin1ToUtf8(const char* text);

}  // namespace qkt::sdl
