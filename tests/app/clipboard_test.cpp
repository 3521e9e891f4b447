// Copy and paste of the displayed number, the keys that close a window, the
// new battery: end to end through the keyboard and the system menu.
#include <cstdlib>

#include "app/app_harness.h"
#include "frame/calc_globals.h"
#include "frame/clipboard_text.h"
#include "frame/help.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace qkt::test {
namespace {

struct CopyCase {
    const char* keys;
    const char* clipboard;
};

class Copy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(Copy, PutsTheNumberAsOtherProgramsReadIt)
{
    const KeysState s = RunScript(GetParam().keys);
    EXPECT_EQ(s.clipboard, GetParam().clipboard) << GetParam().keys << " shows " << s.display;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Copy,
    ::testing::Values(
        CopyCase{"c 1 2 5 0 0 . 5 = vk:CTRL+C", "12500.5000"},                 // FIX 4, no separators
        CopyCase{"c 1 2 . 5 vk:CTRL+C", "12.5"},                               // while typed
        CopyCase{"c 1 / 3 = yellow ) vk:CTRL+INSERT", "0.3333333333333"},      // ALL
        CopyCase{"c 1 / 3 = vk:CTRL+SHIFT+C", "0.33333333333333333334"},       // the full value, in the fewest digits
        CopyCase{"c 1 0 0 0 0 0 0 0 0 0 0 * 1 0 0 0 = vk:CTRL+C", "1.0000e+13"},
        CopyCase{"c 4 0 chs exp vk:CTRL+C", "4.2484e-18"},
        CopyCase{"c 2 chs vk:CTRL+C", "-2.0000"},
        CopyCase{"c 2 5 5 blue 4 vk:CTRL+C", "FF"},
        CopyCase{"c 2 5 5 blue 4 vk:CTRL+SHIFT+C", "FF"},
        CopyCase{"c 1 5 yellow 4 vk:CTRL+C", "17"},
        CopyCase{"c 5 yellow 5 vk:CTRL+C", "101"},
        CopyCase{"c 1 2 sys:2030", "12"},                                      // the system menu's &Copy
        CopyCase{"c 1 / 0 = vk:CTRL+C", ""},                                   // an error copies nothing
        CopyCase{"clip:old c 1 / 0 = vk:CTRL+C", "old"},
        CopyCase{"clip:old vk:CTRL+C", "old"},                                 // switched off: nothing shown
        CopyCase{"clip:old c blue rs 5 vk:CTRL+C", "old"}));                   // a program line is no number

struct PasteCase {
    const char* keys;
    const char* display;
    int beeps;
};

class Paste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Paste, TypesTheNumberOrBeeps)
{
    const KeysState s = RunScript(GetParam().keys);
    EXPECT_EQ(s.display, GetParam().display) << GetParam().keys;
    EXPECT_EQ(s.beeps, GetParam().beeps) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Paste,
    ::testing::Values(
        PasteCase{"c clip:12.5 vk:CTRL+V", "+12.5_", 0},
        PasteCase{"c clip:\\s-12,5\\t vk:SHIFT+INSERT", "-12.5000", 0},           // ',' point, blanks, sign
        // An exponent is typed with E, +/- for a negative one or a negative mantissa.
        PasteCase{"c clip:1.5e3 vk:CTRL+V", "+1.5E+3_", 0},
        PasteCase{"c clip:25E-3 vk:CTRL+V", "+25E-3_", 0},
        PasteCase{"c clip:6.02e23 vk:CTRL+V", "+6.02E+23_", 0},
        PasteCase{"c clip:1E-200 vk:CTRL+V", "+1E-200_", 0},
        PasteCase{"c clip:-1.5e+3 vk:CTRL+V", "-1.5E+3_", 0},
        PasteCase{"c clip:\\s-,5E-07\\s vk:CTRL+V", "-0.5E-07_", 0},
        PasteCase{"c clip:1e-20 vk:CTRL+V", "+1E-20_", 0},
        PasteCase{"c 2 + clip:-1.5e+3 vk:CTRL+V =", "-1,498.0000", 0},
        PasteCase{"c clip:1e999 vk:CTRL+V =", " OFLO        ", 0},
        PasteCase{"c 7 clip:1e1000 vk:CTRL+V", "+7_", 1},                          // four exponent digits
        PasteCase{"c 7 clip:1e0005 vk:CTRL+V", "+7_", 1},
        PasteCase{"c 7 clip:1e+ vk:CTRL+V", "+7_", 1},
        PasteCase{"c 7 clip:1e5.2 vk:CTRL+V", "+7_", 1},
        PasteCase{"c blue 4 clip:1e5 vk:CTRL+V", "1E5_", 0},                      // hexadecimal digits
        PasteCase{"c clip:.5 sys:2031", "+0.5_", 0},                               // the system menu's &Paste
        PasteCase{"c clip:0.333333333333333333342 vk:CTRL+V", "+0.33333333333_", 0},  // decimals the entry takes
        PasteCase{"c 7 clip:abc vk:CTRL+V", "+7_", 1},
        PasteCase{"c 7 clip:1,234.5 vk:CTRL+V", "+7_", 1},
        PasteCase{"c 7 clip:1e vk:CTRL+V", "+7_", 1},
        PasteCase{"c 7 clip: vk:CTRL+V", "+7_", 1},
        PasteCase{"c 7 clip:1234567890123 vk:CTRL+V", "+7_", 1},                  // more digits than it takes
        PasteCase{"c blue 4 clip:0xff vk:CTRL+V", "FF_", 0},
        PasteCase{"c blue 4 clip:\\sBeef\\s vk:CTRL+V", "BEEF_", 0},
        PasteCase{"c blue 4 clip:12.5 vk:CTRL+V", "0", 1},
        PasteCase{"c blue 4 clip:0xfg vk:CTRL+V", "0", 1},
        PasteCase{"c yellow 4 clip:0o17 vk:CTRL+V", "17_", 0},
        PasteCase{"c yellow 4 clip:18 vk:CTRL+V", "0", 1},
        PasteCase{"c yellow 5 clip:0b101 vk:CTRL+V", "101_", 0},
        PasteCase{"c yellow 5 clip:102 vk:CTRL+V", "0", 1},
        PasteCase{"c blue clip:7 vk:CTRL+V", "+7_", 0},         // typed on the black plane, not as ▼
        PasteCase{"clip:7 vk:CTRL+V", "+0.0000", 1}));           // switched off

TEST(Paste, RecordsInAProgramAsTheTypedKeys)
{
    const struct {
        const char* text;
        const char* keys;
        int lines;
        Real value;
    } cases[] = {
        {"-12.5", "1 2 . 5 chs", 5, -12.5_r},
        {"6.02e23", "6 . 0 2 blue chs 2 3", 7, 6.02e23_r},
        {"-1.5e-3", "1 . 5 chs blue chs 3 chs", 7, -1.5e-3_r},
    };
    for (const auto& c : cases) {
        // Keyed or pasted, then END; run from the top.
        const std::string run = " blue ) blue rs yellow rs rs wait:100";
        const KeysState typed = RunScript(std::string("c blue rs ") + c.keys + run);
        const KeysState pasted = RunScript(std::string("c blue rs clip:") + c.text + " vk:CTRL+V" + run);
        EXPECT_EQ(pasted.lastLine, c.lines + 1) << c.text;
        EXPECT_EQ(pasted.lastLine, typed.lastLine) << c.text;
        EXPECT_EQ(pasted.number, c.value) << c.text;
        EXPECT_EQ(pasted.display, typed.display) << c.text;
        EXPECT_EQ(pasted.beeps, 0) << c.text;
        EXPECT_EQ(RunScript(std::string("c blue rs clip:") + c.text + " vk:CTRL+V").display,
                  RunScript(std::string("c blue rs ") + c.keys).display)
            << c.text;
    }
    // Refused, it records nothing.
    EXPECT_EQ(RunScript("c blue rs clip:1e1234 vk:CTRL+V").lastLine, 0);
}

TEST(Paste, ACopiedExponentFormComesBackAsTheSameValue)
{
    for (const char* keys : {"c 1 0 0 0 0 0 0 0 0 0 0 * 1 0 0 0 =", "c 4 0 chs exp", "c yellow ( 2 1 2 3 4 5 chs =",
                             "c 7 blue chs 2 0 0 chs / 3 =", "c 1 . 5 chs blue chs 3 0 0 chs ="}) {
        const KeysState shown = RunScript(keys);
        const KeysState back = RunScript(std::string(keys) + " vk:CTRL+C c vk:CTRL+V =");
        ASSERT_NE(back.clipboard.find('e'), std::string::npos) << keys << ": " << back.clipboard;
        EXPECT_EQ(back.display, shown.display) << keys;
        EXPECT_EQ(back.number, qkt::RealFromDecimal(back.clipboard)) << keys << ": " << back.clipboard;
        EXPECT_EQ(back.beeps, 0) << keys;
    }
}

TEST(Paste, KeysOfAText)
{
    const EntryLimits limits{12, 11, 12};
    using Keys = std::vector<int>;
    EXPECT_EQ(CALC_PasteKeys("-0.50", 10, limits), (Keys{3028, 3005, 3000, 3029}));
    EXPECT_EQ(CALC_PasteKeys("007", 10, limits), (Keys{3007}));
    EXPECT_EQ(CALC_PasteKeys("0", 10, limits), (Keys{3000}));
    EXPECT_EQ(CALC_PasteKeys("0x0A", 16, limits), (Keys{3010}));
    EXPECT_EQ(CALC_PasteKeys("0xF", 16, limits), (Keys{3015}));  // a prefix before one digit
    EXPECT_EQ(CALC_PasteKeys("0b1", 2, limits), (Keys{3001}));
    EXPECT_EQ(CALC_PasteKeys("0b1", 16, limits), (Keys{3011, 3001}));  // hexadecimal digits, no prefix
    EXPECT_EQ(CALC_PasteKeys("-1.5e-03", 10, limits),
              (Keys{3001, 3028, 3005, 3029, kKeyBlue, kKeyChangeSign, 3000, 3003, kKeyChangeSign}));
    EXPECT_FALSE(CALC_PasteKeys("1e1000", 10, limits));
    EXPECT_FALSE(CALC_PasteKeys("+-1", 10, limits));
}

TEST(Ctrl, LeavesThePlaneAsItWasBeforeIt)
{
    // Left Ctrl alone is still the blue select key.
    EXPECT_EQ(RunScript("c 5 vk:LCTRL").annunciators, std::vector<std::string>{"blue"});
    EXPECT_TRUE(RunScript("c 5 vk:CTRL+C").annunciators.empty());
    EXPECT_EQ(RunScript("c blue vk:CTRL+C").annunciators, std::vector<std::string>{"blue"});
    EXPECT_EQ(RunScript("c yellow vk:RCTRL+C").annunciators, std::vector<std::string>{"yellow"});
    // Escape after the copy is the clear key, not OFF.
    const KeysState s = RunScript("c 5 vk:CTRL+C wait:10000 type:\\e");
    EXPECT_EQ(s.on, 1);
    EXPECT_EQ(s.clipboard, "5");
}

TEST(Keys, ReturnOnTheNoticeClosesOnlyIt)
{
    const KeysState s = RunScript("c 5 type:\\r");
    EXPECT_EQ(s.windows, std::vector<std::string>{"QKT Calc [None]"});
    EXPECT_EQ(s.display, "+5_");
    // Once it is gone, Return is = again.
    EXPECT_EQ(RunScript("c 5 type:\\r type:\\r").display, "+5.0000");
    // Escape is the C key, and the notice stays.
    const KeysState escape = RunScript("type:\\e");
    EXPECT_EQ(escape.on, 1);
    EXPECT_EQ(escape.windows, (std::vector<std::string>{"LICENCEBOX", "QKT Calc [None]"}));
}

TEST(Keys, ThoseThatCloseTheHelpStopThere)
{
    auto helpOpenAtEnd = [](const std::string& script, KeysState* s) {
        auto options = ScriptOptions(script);
        bool open = false;
        options->atEnd = [&open] { open = CALC_InspectHelp().open; };
        *s = RunKeys(*options);
        return open;
    };
    KeysState s;
    EXPECT_TRUE(helpOpenAtEnd("c 5 wait:10001 vk:F1", &s));
    EXPECT_FALSE(helpOpenAtEnd("c 5 wait:10001 vk:F1 type:\\e", &s));
    EXPECT_EQ(s.display, "+5_");
    EXPECT_EQ(s.on, 2);
    EXPECT_FALSE(helpOpenAtEnd("c 5 wait:10001 sys:2011 type:\\e", &s));
    EXPECT_EQ(s.display, "+5_");
}

TEST(Keys, TypedWhileABoxIsUpGoToTheBoxOnly)
{
    const KeysState s = RunScript("c 5 wait:10001 sys:2002 type:7\\r");
    EXPECT_EQ(s.display, "+5_");
    EXPECT_EQ(s.windows, (std::vector<std::string>{"ABOUTBOX", "QKT Calc [None]"}));
}

TEST(Battery, ANewOneAfterTheOldRanDown)
{
    auto lowBattery = [] { ProfileValue.wPower = 1; };
    // Run down, the clear key gives it one tick more.
    const KeysState empty = RunScript("c wait:30001 c wait:15001 5", lowBattery);
    EXPECT_EQ(empty.on, 0);
    const KeysState s = RunScript("c wait:30001 sys:2032 c wait:15001 2 + 3 =", lowBattery);
    EXPECT_EQ(s.on, 1);
    EXPECT_EQ(s.display, "+5.0000");
    EXPECT_TRUE(s.boxes.empty());
    // Full again: the next ten hours less one tick go by without low power.
    auto options = ScriptOptions("c wait:15001 sys:2032 wait:15000");
    WORD power = 0;
    options->beforeStart = [] { ProfileValue.wPower = 5; };
    options->atEnd = [&power] { power = ProfileValue.wPower; };
    const KeysState blinking = RunKeys(*options);
    EXPECT_EQ(power, 2399);
    EXPECT_TRUE(std::find(blinking.annunciators.begin(), blinking.annunciators.end(), "lowpower") ==
                blinking.annunciators.end());
}

}  // namespace
}  // namespace qkt::test
