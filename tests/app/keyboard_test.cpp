// The PC keyboard works the face: typed characters and keys end to end.
#include "app/app_harness.h"

namespace qkt::test {
namespace {

struct Case {
    const char* keys;
    const char* display;
};

class Keyboard : public ::testing::TestWithParam<Case> {};

TEST_P(Keyboard, ActsLikeTheFace)
{
    const KeysState s = RunScript(GetParam().keys);
    EXPECT_EQ(s.display, GetParam().display) << GetParam().keys << " " << BoxTexts(s);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, Keyboard,
    ::testing::Values(
        Case{"type:\\e2+3*4=", "+14.0000"},
        Case{"wait:10001 type:\\e7%3\\r", "+1.0000"},   // % is MOD; Return is = once the notice is gone
        Case{"type:\\e6&3=", "+2.0000"},                // & is AND
        Case{"type:\\e5^3=", "+6.0000"},                // ^ is XOR
        Case{"type:\\e5|2=", "+7.0000"},                // | is OR
        Case{"type:\\e12\\b", "+1_"},                   // Backspace
        Case{"type:\\e(2+3)*4=", "+20.0000"},
        Case{"type:\\e9\\s", "+9.0000"},                // blank is INPUT
        Case{"type:\\e1.5", "+1.5_"},
        Case{"type:\\e255 vk:F5", "FF"},                // F5 is HEX
        Case{"type:\\e255 vk:F5 vk:F6", "+255.0000"},  // F6 back to DEC
        Case{"type:\\e8 vk:F9", "-8.0000"},             // F9 changes the sign
        Case{"type:\\e8 vk:F8", "1000"},                // F8 is BIN
        Case{"type:\\e vk:F5 type:ff", "FF_"},          // letters type hex digits in HEX
        Case{"type:\\e vk:F5 type:AB", "AB_"},
        Case{"type:\\e4<", "+8.0000"},                  // < is LSH
        Case{"type:\\e8>", "+4.0000"},                  // > is RSH
        Case{"type:\\e3~", "-4.0000"},                 // ~ is NOT
        Case{"type:\\e5m1\\e2r1", "+5.0000"},             // m is STO, r RCL
        Case{"type:\\e5M1\\e2R1", "+5.0000"},
        // x is XEQ: LBL 1, 7, RTN keyed in (left Ctrl F10 is PRGM), then called.
        Case{"type:\\e vk:LCTRL vk:F10 vk:RCTRL type:x17 vk:RCTRL vk:F10 vk:LCTRL vk:F10 type:\\ex1", "+7_"},
        Case{"type:\\e vk:LCTRL vk:F10 vk:RCTRL type:X17 vk:RCTRL vk:F10 vk:LCTRL vk:F10 type:\\eX1", "+7_"}));

TEST(Keyboard, AProgramKeyedAndRunFromTheKeyboardAlone)
{
    // PRGM (left Ctrl, F10), 2 * 3 =, PRGM again, RTN (right Ctrl, F10) to
    // line 0, Escape, R/S (F10).
    const std::string keyed = "type:\\e vk:LCTRL vk:F10 type:2*3= vk:LCTRL vk:F10 vk:RCTRL vk:F10 type:\\e";
    EXPECT_EQ(RunScript(keyed).lastLine, 4);
    EXPECT_EQ(RunScript(keyed + " vk:F10").display, "+6.0000");
}

TEST(Keyboard, PercentWithBluePlaneChosenTypesOne)
{
    // The select press of % clears the plane chosen by the click: the 1 key acts on black.
    const KeysState s = RunScript("c blue type:%");
    EXPECT_EQ(s.display, "+1_");
}

TEST(Keyboard, ControlKeysSelectThePlanes)
{
    EXPECT_EQ(RunScript("c 1 vk:LCTRL sin").display, "+90.0000");  // blue SIN is ASIN
    EXPECT_EQ(RunScript("c 4 vk:RCTRL =").display, "+24.0000");    // yellow = is n!
    // Held down, Ctrl repeats and flips the plane off again.
    EXPECT_EQ(RunScript("c 4 vk:RCTRL vk:RCTRL =").display, "+4.0000");
}

TEST(Keyboard, LettersInDecimalAreTheFirstRowKeys)
{
    // E presses 1/x, not an exponent.
    EXPECT_EQ(RunScript("c 4 type:E").display, "+0.2500");
}

TEST(Keyboard, WorksWithTheCoverClosed)
{
    const KeysState s = RunScript("type:\\e5");
    EXPECT_EQ(s.open, 0);
    EXPECT_EQ(s.display, "+5_");
}

TEST(Keyboard, ControlLetterIsItsControlCharacter)
{
    // Ctrl+I is Tab: Ctrl selects blue, Tab presses blue again (clearing it) and then INPUT.
    const KeysState s = RunScript("c 7 vk:LCTRL type:\\t");
    EXPECT_EQ(s.display, "+7.0000");
    EXPECT_EQ(s.annunciators, std::vector<std::string>{"inpt"});
}

}  // namespace
}  // namespace qkt::test
