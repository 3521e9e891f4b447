#include "shell/sdl/key_translation.h"

namespace qkt::sdl {

namespace {

struct KeyRow {
    SDL_Keycode sym;
    unsigned vk;
    bool extended;
};

// Only the keys the calculator, its dialogs and the edit field look at.
constexpr KeyRow kKeys[] = {
    {SDLK_BACKSPACE, 0x08, false}, {SDLK_TAB, 0x09, false},      {SDLK_RETURN, 0x0D, false},
    {SDLK_KP_ENTER, 0x0D, true},   {SDLK_ESCAPE, 0x1B, false},   {SDLK_SPACE, 0x20, false},
    {SDLK_LSHIFT, 0x10, false},    {SDLK_RSHIFT, 0x10, false},   {SDLK_LCTRL, 0x11, false},
    {SDLK_RCTRL, 0x11, true},      {SDLK_END, 0x23, true},       {SDLK_HOME, 0x24, true},
    {SDLK_LEFT, 0x25, true},       {SDLK_UP, 0x26, true},        {SDLK_RIGHT, 0x27, true},
    {SDLK_DOWN, 0x28, true},       {SDLK_DELETE, 0x2E, true},    {SDLK_INSERT, 0x2D, true},
    {SDLK_F1, 0x70, false},
    {SDLK_F2, 0x71, false},        {SDLK_F3, 0x72, false},       {SDLK_F4, 0x73, false},
    {SDLK_F5, 0x74, false},        {SDLK_F6, 0x75, false},       {SDLK_F7, 0x76, false},
    {SDLK_F8, 0x77, false},        {SDLK_F9, 0x78, false},       {SDLK_F10, 0x79, false},
    {SDLK_F11, 0x7A, false},       {SDLK_F12, 0x7B, false},
};

// The characters that come with a key press only, never as text.
unsigned KeyCharacter(const SDL_Keysym& k)
{
    switch (k.sym) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    default: break;
    }
    // Ctrl+letter: text input drops control characters. Ctrl with Alt is
    // AltGr on some keyboards and types what the layout says instead.
    if ((k.mod & KMOD_CTRL) && !(k.mod & KMOD_ALT) && k.sym >= 'a' && k.sym <= 'z')
        return static_cast<unsigned>(k.sym) & 0x1F;
    return 0;
}

}  // namespace

VirtualKey VirtualKeyOf(SDL_Keycode sym)
{
    if (sym >= 'a' && sym <= 'z') return {static_cast<unsigned>(sym - 'a' + 'A'), false};
    if (sym >= '0' && sym <= '9') return {static_cast<unsigned>(sym), false};
    for (const KeyRow& row : kKeys)
        if (row.sym == sym) return {row.vk, row.extended};
    return {};
}

void TranslateKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out)
{
    const bool down = key.type == SDL_KEYDOWN;
    const VirtualKey v = VirtualKeyOf(key.keysym.sym);
    if (v.vk) {
        const bool wasDown = !down || key.repeat != 0;
        // Alt held matters: Alt+Space and Alt+F4 are the frame's.
        const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
        out.push_back(KeyInputEvent(down ? InputEvent::KeyDown : InputEvent::KeyUp, v.vk,
                                    KeyMessageData(v.extended, wasDown, !down, alt)));
    }
    if (down) {
        if (unsigned ch = KeyCharacter(key.keysym)) out.push_back(KeyInputEvent(InputEvent::Char, ch, 0));
    }
}

void TranslateText(const char* utf8, std::vector<InputEvent>& out)
{
    if (!utf8) return;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        const unsigned lead = *s++;
        if (lead < 0x80) {
            out.push_back(KeyInputEvent(InputEvent::Char, lead, 0));
            continue;
        }
        int follow = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (lead >= 0xF8 || follow < 0) continue;  // a stray continuation byte or no UTF-8 at all
        unsigned cp = lead & (0x3F >> follow);
        bool whole = true;
        for (; follow > 0; --follow) {
            if ((*s & 0xC0) != 0x80) {
                whole = false;  // cut short: the next byte starts afresh
                break;
            }
            cp = (cp << 6) | (*s++ & 0x3F);
        }
        // Latin-1 has the ANSI code of its own value; 0x80-0x9F are C1 controls.
        if (whole && cp >= 0xA0 && cp <= 0xFF && lead <= 0xC3) out.push_back(KeyInputEvent(InputEvent::Char, cp, 0));
    }
}

std::string Latin1ToUtf8(const char* text)
{
    std::string out;
    if (!text) return out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 0x80) {
            out += static_cast<char>(*p);
        } else {
            out += static_cast<char>(0xC0 | (*p >> 6));
            out += static_cast<char>(0x80 | (*p & 0x3F));
        }
    }
    return out;
}

}  // namespace qkt::sdl
