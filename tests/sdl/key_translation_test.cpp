/*
 * Checks how SDL keyboard and text input becomes the calculator's own input events, which follow
 * the Windows key messages. Key builds a synthetic SDL event, Translate passes it through
 * TranslateKey, and the tests compare the resulting type, key code and keyData bits. Chars does
 * the same for TranslateText, which turns UTF-8 into single Latin-1 character codes. The two paths
 * complement each other: control characters come from the key event, while ordinary letters give
 * no character there and arrive as text. The helpers start with an empty output vector for each
 * call, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/sdl/key_translation.h"

namespace qkt::sdl {
namespace {

// These are bits of keyData, laid out like the lParam of a Windows key message: bit 24 marks an
// extended key, bit 30 a key that was already down, bit 31 a release. The low bits hold the repeat
// count.
constexpr std::uint32_t kExtended = 1u << 24;
constexpr std::uint32_t kWasDown = 1u << 30;
constexpr std::uint32_t kReleased = 1u << 31;

SDL_KeyboardEvent Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool down = true, bool repeat = false)
{
    // Zero initialisation matters here, because fields not set below, such as the scancode and
    // window id, would otherwise be indeterminate.
    SDL_KeyboardEvent k{};
    k.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    k.state = down ? SDL_PRESSED : SDL_RELEASED;
    k.repeat = repeat ? 1 : 0;
    k.keysym.sym = sym;
    k.keysym.mod = mod;
    return k;
}

std::vector<InputEvent> Translate(const SDL_KeyboardEvent& k)
{
    std::vector<InputEvent> out;
    TranslateKey(k, out);
    return out;
}

TEST(VirtualKeyOf, TheKeysTheCalculatorUses)
{
    struct Case {
        SDL_Keycode sym;
        unsigned vk;
        bool extended;
    };
    // Some pairs share a code and differ only in the extended flag: both Ctrl keys are 0x11, and
    // Return and keypad Enter are both 0x0D. The two Shift keys do not differ at all. A code of 0
    // means the key has no translation.
    const Case cases[] = {
        {SDLK_F1, 0x70, false},     {SDLK_F2, 0x71, false},     {SDLK_F9, 0x78, false},
        {SDLK_F12, 0x7B, false},    {SDLK_LCTRL, 0x11, false},  {SDLK_RCTRL, 0x11, true},
        {SDLK_RETURN, 0x0D, false}, {SDLK_ESCAPE, 0x1B, false}, {SDLK_TAB, 0x09, false},
        {SDLK_BACKSPACE, 0x08, false}, {SDLK_DELETE, 0x2E, true}, {SDLK_LEFT, 0x25, true},
        {SDLK_UP, 0x26, true},      {SDLK_RIGHT, 0x27, true},   {SDLK_DOWN, 0x28, true},
        {SDLK_HOME, 0x24, true},    {SDLK_END, 0x23, true},     {SDLK_LSHIFT, 0x10, false},
        {SDLK_RSHIFT, 0x10, false}, {SDLK_a, 'A', false},       {SDLK_z, 'Z', false},
        {SDLK_0, '0', false},       {SDLK_9, '9', false},       {SDLK_SPACE, 0x20, false},
        {SDLK_KP_ENTER, 0x0D, true},
        // No use for these: no key message at all.
        {SDLK_F13, 0, false},       {SDLK_CAPSLOCK, 0, false},  {SDLK_LGUI, 0, false},
        {SDLK_PLUS, 0, false},      {SDLK_UNKNOWN, 0, false},   {0x40000FFF, 0, false},
    };
    for (const Case& c : cases) {
        const VirtualKey v = VirtualKeyOf(c.sym);
        EXPECT_EQ(v.vk, c.vk) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(v.extended, c.extended) << SDL_GetKeyName(c.sym);
    }
}

TEST(TranslateKey, CtrlLeftAndRightDifferInBit24)
{
    const auto left = Translate(Key(SDLK_LCTRL));
    const auto right = Translate(Key(SDLK_RCTRL));
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(left[0].type, InputEvent::KeyDown);
    EXPECT_EQ(left[0].key, 0x11u);
    // A repeat count of 1 and no flags; the right key adds bit 24, which makes 0x01000001.
    EXPECT_EQ(left[0].keyData, 1u);
    EXPECT_EQ(right[0].key, 0x11u);
    EXPECT_EQ(right[0].keyData, 1u | kExtended);
}

TEST(TranslateKey, ReleaseAndRepeatCarryThePreviousState)
{
    const auto up = Translate(Key(SDLK_RCTRL, KMOD_NONE, false));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, InputEvent::KeyUp);
    // A release always reports the key as previously down, so bits 30 and 31 come together: with
    // the extended bit and the count this is 0xC1000001.
    EXPECT_EQ(up[0].keyData, 1u | kExtended | kWasDown | kReleased);

    const auto repeat = Translate(Key(SDLK_F5, KMOD_NONE, true, true));
    ASSERT_EQ(repeat.size(), 1u);
    EXPECT_EQ(repeat[0].type, InputEvent::KeyDown);
    EXPECT_EQ(repeat[0].key, 0x74u);
    // A repeat is a further KeyDown told from the first press by bit 30 alone, giving 0x40000001.
    EXPECT_EQ(repeat[0].keyData, 1u | kWasDown);
}

TEST(TranslateKey, CharactersSdlReportsAsKeysOnly)
{
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        unsigned vk, ch;  // ch 0: no character
    };
    // With Ctrl a letter yields its place in the alphabet: H is the 8th, so Ctrl+H gives 8, the
    // same character as Backspace. Shift changes nothing in this, while digits and function keys
    // yield no character.
    const Case cases[] = {
        {SDLK_BACKSPACE, KMOD_NONE, 0x08, 8},
        {SDLK_TAB, KMOD_NONE, 0x09, 9},
        {SDLK_TAB, KMOD_LSHIFT, 0x09, 9},
        {SDLK_RETURN, KMOD_NONE, 0x0D, 13},
        {SDLK_KP_ENTER, KMOD_NONE, 0x0D, 13},
        {SDLK_ESCAPE, KMOD_NONE, 0x1B, 27},
        {SDLK_h, KMOD_LCTRL, 'H', 8},   // Ctrl+H: backspace
        {SDLK_i, KMOD_RCTRL, 'I', 9},   // Ctrl+I: tab
        {SDLK_a, KMOD_LCTRL | KMOD_LSHIFT, 'A', 1},
        {SDLK_z, KMOD_LCTRL, 'Z', 26},
        {SDLK_a, KMOD_LCTRL | KMOD_RALT, 'A', 0},  // AltGr: the layout's text, not a control character
        {SDLK_a, KMOD_NONE, 'A', 0},    // comes as text
        {SDLK_5, KMOD_LCTRL, '5', 0},
        {SDLK_F9, KMOD_LCTRL, 0x78, 0},
    };
    for (const Case& c : cases) {
        const auto out = Translate(Key(c.sym, c.mod));
        // The size is asserted because out[1] is read below when a character is expected.
        ASSERT_EQ(out.size(), c.ch ? 2u : 1u) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(out[0].type, InputEvent::KeyDown);
        EXPECT_EQ(out[0].key, c.vk);
        if (c.ch) {
            // After its key, as TranslateMessage orders them.
            EXPECT_EQ(out[1].type, InputEvent::Char);
            EXPECT_EQ(out[1].key, c.ch) << SDL_GetKeyName(c.sym);
        }
    }
    // No character on release, and nothing at all for an unused key.
    EXPECT_EQ(Translate(Key(SDLK_RETURN, KMOD_NONE, false)).size(), 1u);
    EXPECT_TRUE(Translate(Key(SDLK_CAPSLOCK)).empty());
    // Held Return repeats its character too.
    const auto repeat = Translate(Key(SDLK_RETURN, KMOD_NONE, true, true));
    ASSERT_EQ(repeat.size(), 2u);
    EXPECT_EQ(repeat[1].key, 13u);
}

// Returns just the codes of the events, after checking that each one is a character event. They
// are unsigned, so 0xE9 does not turn negative as it could in a plain char.
std::vector<unsigned> Chars(const char* utf8)
{
    std::vector<InputEvent> out;
    TranslateText(utf8, out);
    std::vector<unsigned> chars;
    for (const InputEvent& ev : out) {
        EXPECT_EQ(ev.type, InputEvent::Char);
        chars.push_back(ev.key);
    }
    return chars;
}

TEST(TranslateText, AsciiAndLatin1AsTheirBytes)
{
    using V = std::vector<unsigned>;
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the commas.
    EXPECT_EQ(Chars("2+3="), (V{'2', '+', '3', '='}));
    EXPECT_EQ(Chars(" ~|^%&<>"), (V{' ', '~', '|', '^', '%', '&', '<', '>'}));
    // The two bytes carry 3 and 0x29 as payload: 3 * 64 + 0x29 = 0xE9.
    EXPECT_EQ(Chars("\xC3\xA9"), (V{0xE9}));                  // é
    EXPECT_EQ(Chars("\xC2\xA0\xC3\xBF"), (V{0xA0, 0xFF}));     // no-break space, ÿ
    // The literal is split because a hex escape takes as many digits as follow, and the b would
    // become part of it. The sequence decodes to 0x20AC, above 0xFF, and is dropped without
    // disturbing its neighbours.
    EXPECT_EQ(Chars("a\xE2\x82\xAC" "b"), (V{'a', 'b'}));      // € has no Latin-1 code
    EXPECT_EQ(Chars("\xF0\x9F\x98\x80" "1"), (V{'1'}));         // nor has an emoji
    // This decodes to 0x85, which fits a byte but lies in the control range 0x80 to 0x9F; 0xA0
    // just above is kept.
    EXPECT_EQ(Chars("\xC2\x85"), V{});                         // a C1 control
    EXPECT_EQ(Chars(""), V{});
    EXPECT_EQ(Chars(nullptr), V{});
}

TEST(TranslateText, MalformedSequencesAreSkipped)
{
    using V = std::vector<unsigned>;
    EXPECT_EQ(Chars("\xA9" "x"), (V{'x'}));            // continuation byte alone
    // The lead byte asks for one continuation byte. The x is not one, so it must be read afresh as
    // a character and not swallowed with the broken sequence.
    EXPECT_EQ(Chars("\xC3" "x"), (V{'x'}));            // cut short: the next byte counts
    EXPECT_EQ(Chars("\xE2\x82" "7"), (V{'7'}));
    EXPECT_EQ(Chars("\xC3"), V{});                     // cut short at the end
    // Decoded naively this would be 1 * 64 + 0x29 = 0x69, the letter i; a character that fits in
    // one byte may not be written in two.
    EXPECT_EQ(Chars("\xC1\xA9" "a"), (V{'a'}));        // overlong ASCII
    // The payload is 0xE9 again, but three-byte sequences start at 0x800, so the whole sequence
    // yields nothing.
    EXPECT_EQ(Chars("\xE0\x83\xA9"), V{});             // overlong é
    // Neither byte can occur anywhere in UTF-8, so each is skipped by itself and the digit
    // survives.
    EXPECT_EQ(Chars("\xFF\xFE" "9"), (V{'9'}));
}

}  // namespace
}  // namespace qkt::sdl
