// The page's key events become the key messages the desktop gives for the
// same keys, so the keyboard table works the same in the browser.
#include <gtest/gtest.h>

#include <vector>

#include "shell/web/web_keys.h"

namespace qkt::web {
namespace {

constexpr std::uint32_t kExtended = 1u << 24;
constexpr std::uint32_t kAlt = 1u << 29;
constexpr std::uint32_t kWasDown = 1u << 30;
constexpr std::uint32_t kReleased = 1u << 31;

struct Expected {
    InputEvent::Type type;
    unsigned key;
    std::uint32_t keyData;
};

struct Case {
    DomKey key;
    std::vector<Expected> events;
};

TEST(WebKeys, KeysAndCharacters)
{
    using E = InputEvent;
    const Case cases[] = {
        // A letter: its key by place, the character as typed.
        {{true, "a", "KeyA"}, {{E::KeyDown, 'A', 1}, {E::Char, 'a', 0}}},
        {{true, "A", "KeyA"}, {{E::KeyDown, 'A', 1}, {E::Char, 'A', 0}}},
        {{false, "a", "KeyA"}, {{E::KeyUp, 'A', 1 | kWasDown | kReleased}}},
        {{true, "5", "Digit5", true}, {{E::KeyDown, '5', 1 | kWasDown}, {E::Char, '5', 0}}},
        // Shifted digits and signs: the key of the place, the sign typed.
        {{true, "+", "Equal"}, {{E::Char, '+', 0}}},
        {{true, "*", "Digit8"}, {{E::KeyDown, '8', 1}, {E::Char, '*', 0}}},
        {{true, "*", "NumpadMultiply"}, {{E::Char, '*', 0}}},
        {{true, " ", "Space"}, {{E::KeyDown, 0x20, 1}, {E::Char, ' ', 0}}},
        // Keys with control characters.
        {{true, "Enter", "Enter"}, {{E::KeyDown, 0x0D, 1}, {E::Char, 13, 0}}},
        {{true, "Enter", "NumpadEnter"}, {{E::KeyDown, 0x0D, 1 | kExtended}, {E::Char, 13, 0}}},
        {{true, "Escape", "Escape"}, {{E::KeyDown, 0x1B, 1}, {E::Char, 27, 0}}},
        {{true, "Backspace", "Backspace"}, {{E::KeyDown, 0x08, 1}, {E::Char, 8, 0}}},
        {{true, "Tab", "Tab"}, {{E::KeyDown, 0x09, 1}, {E::Char, 9, 0}}},
        // Keys without a character.
        {{true, "ArrowLeft", "ArrowLeft"}, {{E::KeyDown, 0x25, 1 | kExtended}}},
        {{true, "Delete", "Delete"}, {{E::KeyDown, 0x2E, 1 | kExtended}}},
        {{true, "Insert", "Insert"}, {{E::KeyDown, 0x2D, 1 | kExtended}}},
        {{true, "F1", "F1"}, {{E::KeyDown, 0x70, 1}}},
        {{true, "Control", "ControlRight"}, {{E::KeyDown, 0x11, 1 | kExtended}}},
        {{true, "Shift", "ShiftLeft"}, {{E::KeyDown, 0x10, 1}}},
        // Ctrl+letter is its control character; Alt+Space the system menu's key alone.
        {{true, "c", "KeyC", false, true, false}, {{E::KeyDown, 'C', 1}, {E::Char, 3, 0}}},
        {{true, " ", "Space", false, false, true}, {{E::KeyDown, 0x20, 1 | kAlt}}},
        // Alt+H, D, O, B press F5 to F8 (the browser keeps those); other Alt+letters stay.
        {{true, "h", "KeyH", false, false, true}, {{E::KeyDown, 0x74, 1}, {E::KeyUp, 0x74, 1 | kWasDown | kReleased}}},
        {{true, "b", "KeyB", false, false, true}, {{E::KeyDown, 0x77, 1}, {E::KeyUp, 0x77, 1 | kWasDown | kReleased}}},
        {{false, "h", "KeyH", false, false, true}, {}},
        {{true, "h", "KeyH", false, true, true}, {{E::KeyDown, 'H', 1 | kAlt}, {E::Char, 'h', 0}}},
        {{true, "x", "KeyX", false, false, true}, {{E::KeyDown, 'X', 1 | kAlt}}},
        // Latin-1 is typed; the rest has no ANSI code; unknown keys are nothing.
        {{true, "\xC3\xA9", "Digit2"}, {{E::KeyDown, '2', 1}, {E::Char, 0xE9, 0}}},
        {{true, "\xE2\x82\xAC", "KeyE"}, {{E::KeyDown, 'E', 1}}},
        {{true, "Dead", "BracketLeft"}, {}},
        {{true, "AudioVolumeUp", ""}, {}},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> out;
        TranslateDomKey(c.key, out);
        ASSERT_EQ(out.size(), c.events.size()) << c.key.key << " " << c.key.code;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].type, c.events[i].type) << c.key.key << " #" << i;
            EXPECT_EQ(out[i].key, c.events[i].key) << c.key.key << " #" << i;
            EXPECT_EQ(out[i].keyData, c.events[i].keyData) << c.key.key << " #" << i;
        }
    }
}

}  // namespace
}  // namespace qkt::web
