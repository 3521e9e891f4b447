#include "shell/web/web_keys.h"

#include <cstring>

namespace qkt::web {

namespace {

struct NamedKey {
    const char* name;  // KeyboardEvent.key
    unsigned vk;
    bool extended;
    unsigned character;  // typed with the press, 0 for none
};

// The keys the calculator, its dialogs and the edit field look at.
constexpr NamedKey kNamed[] = {
    {"Backspace", 0x08, false, 8}, {"Tab", 0x09, false, 9},     {"Enter", 0x0D, false, 13},
    {"Escape", 0x1B, false, 27},   {"Shift", 0x10, false, 0},   {"Control", 0x11, false, 0},
    {"End", 0x23, true, 0},        {"Home", 0x24, true, 0},     {"ArrowLeft", 0x25, true, 0},
    {"ArrowUp", 0x26, true, 0},    {"ArrowRight", 0x27, true, 0}, {"ArrowDown", 0x28, true, 0},
    {"Delete", 0x2E, true, 0},     {"Insert", 0x2D, true, 0},   {"F1", 0x70, false, 0},
    {"F2", 0x71, false, 0},        {"F3", 0x72, false, 0},      {"F4", 0x73, false, 0},
    {"F5", 0x74, false, 0},        {"F6", 0x75, false, 0},      {"F7", 0x76, false, 0},
    {"F8", 0x77, false, 0},        {"F9", 0x78, false, 0},      {"F10", 0x79, false, 0},
    {"F11", 0x7A, false, 0},       {"F12", 0x7B, false, 0},
};

// F5 to F8 are the browser's (reload, its caret, its address bar): Alt with
// the bases' letters presses them instead.
struct BaseKey {
    const char* code;
    unsigned vk;
};
constexpr BaseKey kBaseKeys[] = {{"KeyH", 0x74}, {"KeyD", 0x75}, {"KeyO", 0x76}, {"KeyB", 0x77}};

// The one character of a key, or 0 when key names no single character.
unsigned SingleCharacter(const char* key)
{
    const auto* s = reinterpret_cast<const unsigned char*>(key);
    if (s[0] && !s[1]) return s[0] < 0x80 ? s[0] : 0;
    // Two bytes of UTF-8: up to U+07FF, which holds Latin-1.
    if (s[0] >= 0xC2 && s[0] <= 0xDF && (s[1] & 0xC0) == 0x80 && !s[2]) return ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
    return 0;
}

}  // namespace

void TranslateDomKey(const DomKey& k, std::vector<InputEvent>& out)
{
    const char* key = k.key ? k.key : "";
    const char* code = k.code ? k.code : "";
    if (k.alt && !k.ctrl)
        for (const BaseKey& b : kBaseKeys) {
            if (std::strcmp(code, b.code) != 0) continue;
            // A press of its own at the letter's: the letter's release is no F key's.
            if (k.down) {
                out.push_back(KeyInputEvent(InputEvent::KeyDown, b.vk, KeyMessageData(false, k.repeat, false)));
                out.push_back(KeyInputEvent(InputEvent::KeyUp, b.vk, KeyMessageData(false, true, true)));
            }
            return;
        }
    unsigned vk = 0;
    bool extended = false;
    unsigned character = 0;
    // Letters and digits by their place, as the desktop's key codes are.
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && !code[4]) vk = code[3];
    if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && !code[6]) vk = code[5];
    if (std::strcmp(key, " ") == 0) vk = 0x20;
    for (const NamedKey& n : kNamed) {
        if (std::strcmp(key, n.name) != 0) continue;
        vk = n.vk;
        extended = n.extended;
        character = n.character;
    }
    // The keypad's Enter and the right Ctrl are the extended ones.
    if (std::strcmp(code, "NumpadEnter") == 0 || std::strcmp(code, "ControlRight") == 0) extended = true;
    if (vk) {
        const bool wasDown = !k.down || k.repeat;
        out.push_back(KeyInputEvent(k.down ? InputEvent::KeyDown : InputEvent::KeyUp, vk,
                            KeyMessageData(extended, wasDown, !k.down, k.alt)));
    }
    if (!k.down) return;
    if (!character) {
        const unsigned typed = SingleCharacter(key);
        // Ctrl+letter is a control character; Ctrl with Alt is AltGr on some
        // keyboards and types what the layout says; Alt alone types nothing
        // (Alt+Space is the system menu's).
        if (k.ctrl && !k.alt) {
            if ((typed | 0x20) >= 'a' && (typed | 0x20) <= 'z') character = typed & 0x1F;
        } else if (k.alt && !k.ctrl) {
            character = 0;
        } else if ((typed >= 0x20 && typed < 0x7F) || (typed >= 0xA0 && typed <= 0xFF)) {
            character = typed;
        }
    }
    if (character) out.push_back(KeyInputEvent(InputEvent::Char, character, 0));
}

}  // namespace qkt::web
