// Copy and paste of the displayed number, the keys that close a window, the
// new battery: end to end through the keyboard and the system menu.
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/app_harness.h"
#include "frame/calc_globals.h"
#include "frame/clipboard_text.h"
#include "frame/help.h"
#include "display/display.h"
#include "platform/clipboard.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace qkt::test {
namespace {

// Drives the calculator with scripts of keys, clipboard text, menu commands and waits, then
// compares the state a run ends in: display, clipboard, beeps, power and open windows. The copy
// and paste tables pair a script with the result it must lead to, while one test calls
// CALC_PasteKeys directly to check the key ids a text turns into. In a script, clip: puts text on
// the clipboard, vk: presses a key combination, sys: sends a system menu command and wait: lets
// time pass, so the order of the words is the order of events.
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
        CopyCase{"c 1 / 3 = yellow ) vk:CTRL+INSERT", "0.33333333333"},        // ALL: the digits shown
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
    const char* number;  // the number held after it, as a decimal text read to the nearest real
};

class Paste : public ::testing::TestWithParam<PasteCase> {};

// In calculation mode a paste gives the number whole, replacing an entry in
// progress, or beeps and changes nothing.
TEST_P(Paste, GivesTheNumberWholeOrBeepsAndChangesNothing)
{
    const KeysState s = RunScript(GetParam().keys);
    EXPECT_EQ(s.display, GetParam().display) << GetParam().keys;
    EXPECT_EQ(s.beeps, GetParam().beeps) << GetParam().keys;
    EXPECT_EQ(s.number, qkt::RealFromDecimal(GetParam().number)) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Paste,
    ::testing::Values(
        PasteCase{"c clip:12.5 vk:CTRL+V", "+12.5000", 0, "12.5"},
        PasteCase{"c clip:\\s-12,5\\t vk:SHIFT+INSERT", "-12.5000", 0, "-12.5"},  // ',' point, blanks, sign
        PasteCase{"c clip:1.5e3 vk:CTRL+V", "+1,500.0000", 0, "1500"},
        PasteCase{"c clip:25E-3 vk:CTRL+V", "+0.0250", 0, "0.025"},
        PasteCase{"c clip:6.02e23 vk:CTRL+V", "+6.0200E+23", 0, "6.02e23"},
        PasteCase{"c clip:1E-200 vk:CTRL+V", "+1.0000E-200", 0, "1e-200"},
        PasteCase{"c clip:\\s-,5E-07\\s vk:CTRL+V", "-0.0000", 0, "-5e-8"},
        PasteCase{"c clip:1e0005 vk:CTRL+V", "+100,000.0000", 0, "1e5"},
        PasteCase{"c 2 + clip:-1.5e+3 vk:CTRL+V =", "-1,498.0000", 0, "-1498"},
        // Every digit, the sign and the exponent as written, to the nearest real.
        PasteCase{"c clip:-2.40603197727101110055e-05 vk:CTRL+V", "-0.0000", 0, "-2.40603197727101110055e-05"},
        PasteCase{"c clip:-1.30066612738002449614e-13 vk:CTRL+V", "-1.3007E-13", 0, "-1.30066612738002449614e-13"},
        PasteCase{"c clip:12345678901e5 vk:CTRL+V", "+1.2346E+15", 0, "1234567890100000"},
        PasteCase{"c clip:1234567890e5 vk:CTRL+V", "+1.2346E+14", 0, "123456789000000"},
        PasteCase{"c clip:1234567890123 vk:CTRL+V", "+1.2346E+12", 0, "1234567890123"},
        PasteCase{"c clip:0.333333333333333333342 vk:CTRL+V", "+0.3333", 0, "0.333333333333333333342"},
        PasteCase{"c clip:.5 sys:2031", "+0.5000", 0, "0.5"},  // the system menu's &Paste
        // It replaces the entry in progress; a digit then starts a new number.
        PasteCase{"c 1 2 . 5 clip:3.4 vk:CTRL+V", "+3.4000", 0, "3.4"},
        PasteCase{"c 1 2 . 5 clip:3.4 vk:CTRL+V 5", "+5_", 0, "5"},
        PasteCase{"c 1 blue chs 5 clip:3.4 vk:CTRL+V + 1 =", "+4.4000", 0, "4.4"},
        PasteCase{"c 1 / 0 = clip:3.4 vk:CTRL+V", "+3.4000", 0, "3.4"},  // over an error text
        PasteCase{"c blue clip:7 vk:CTRL+V", "+7.0000", 0, "7"},        // the plane stays
        // Beyond what the calculator shows or holds whole: a beep, nothing changes.
        PasteCase{"c 7 clip:9.99999999999e999 vk:CTRL+V", "+7_", 1, "7"},
        PasteCase{"c 7 clip:1e1000 vk:CTRL+V", "+7_", 1, "7"},
        PasteCase{"c 7 clip:-1e307 vk:CTRL+V", "+7_", 1, "7"},
        PasteCase{"c 7 clip:1e-5000 vk:CTRL+V", "+7_", 1, "7"},                      // would be 0
        PasteCase{"c 7 clip:1.2345e-4950 vk:CTRL+V", "+7_", 1, "7"},                 // below the precision
        PasteCase{"c 7 clip:0.1000000000000000000000001 vk:CTRL+V", "+7_", 1, "7"},  // 25 digits
        PasteCase{"c 7 clip:1e12345678 vk:CTRL+V", "+7_", 1, "7"},
        PasteCase{"c 7 clip:1e+ vk:CTRL+V", "+7_", 1, "7"},
        PasteCase{"c 7 clip:1e5.2 vk:CTRL+V", "+7_", 1, "7"},
        PasteCase{"c 7 clip:abc vk:CTRL+V", "+7_", 1, "7"},
        PasteCase{"c 7 clip:1,234.5 vk:CTRL+V", "+7_", 1, "7"},
        PasteCase{"c 7 clip:1e vk:CTRL+V", "+7_", 1, "7"},
        PasteCase{"c 7 clip: vk:CTRL+V", "+7_", 1, "7"},
        PasteCase{"c 7 clip:+-1 vk:CTRL+V", "+7_", 1, "7"},
        // The integer bases: the digits, with a prefix or without.
        PasteCase{"c blue 4 clip:1e5 vk:CTRL+V", "1E5", 0, "485"},
        PasteCase{"c blue 4 clip:0xff vk:CTRL+V", "FF", 0, "255"},
        PasteCase{"c blue 4 clip:\\sBeef\\s vk:CTRL+V", "BEEF", 0, "48879"},
        PasteCase{"c blue 4 clip:-1 vk:CTRL+V", "FFFFFFFFFFFFFFFF", 0, "-1"},
        PasteCase{"c blue 4 clip:FFFFFFFFFFFFFFFF vk:CTRL+V", "FFFFFFFFFFFFFFFF", 0, "18446744073709551615"},
        PasteCase{"c blue 4 clip:10000000000000000 vk:CTRL+V", "0", 1, "0"},  // 65 bits
        PasteCase{"c blue 4 clip:12.5 vk:CTRL+V", "0", 1, "0"},
        PasteCase{"c blue 4 clip:0xfg vk:CTRL+V", "0", 1, "0"},
        PasteCase{"c yellow 4 clip:0o17 vk:CTRL+V", "17", 0, "15"},
        PasteCase{"c yellow 4 clip:18 vk:CTRL+V", "0", 1, "0"},
        PasteCase{"c yellow 5 clip:0b101 vk:CTRL+V", "101", 0, "5"},
        PasteCase{"c yellow 5 clip:102 vk:CTRL+V", "0", 1, "0"},
        PasteCase{"clip:7 vk:CTRL+V", "+0.0000", 1, "0"}));  // switched off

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
        // Rounded to the decimals the entry takes.
        {"1.999999999999501", "2 . 0 0 0 0 0 0 0 0 0 0 0", 13, 2},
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

// 1,000 random reals, each recalled, copied, cleared and pasted back: the full
// value comes back bit for bit; a copy of the display gives the number shown
// (the nearest real of the copied text) and the same display, in FIX, SCI
// and ALL.
TEST(Paste, CopiesComeBackInARoundTrip)
{
    std::mt19937_64 random(20270104);
    std::vector<Real> values;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t m = random() | (1ULL << 63);
        // Half of them where the fixed form shows them, some far below 1e-4000.
        const int e = i % 2 ? static_cast<int>(random() % 90) - 45
                            : static_cast<int>(random() % 2000) - 1000 + (i % 50 == 0 ? -15000 : 0);
        const auto sign = static_cast<std::uint16_t>(random() & 1 ? 0x8000 : 0);
        values.push_back(Real::FromBits(static_cast<std::uint16_t>(sign | (0x3FFF + e)), m));
    }
    for (const char* mode : {"", "blue ( 9", "yellow ( 7", "yellow ( 0", "yellow )"}) {
        for (const bool full : {true, false}) {
            std::string script = std::string("c ") + mode;
            for (std::size_t i = 0; i < values.size(); ++i)
                script += full ? " rcl 0 vk:CTRL+SHIFT+C wait:1 c vk:CTRL+V wait:1"
                               : " rcl 0 vk:CTRL+C wait:1 c vk:CTRL+V wait:1";
            script += " rcl";
            auto options = ScriptOptions(script);
            // A key has acted when its token is done, a typed key by the next
            // millisecond; the waits take no token.
            const std::size_t steps = 5, prefix = options->tokens.size() - 1 - 7 * values.size();
            std::size_t token = 0, wrong = 0, checked = 0;
            std::string shown, firstWrong;
            options->afterToken = [&] {
                const std::size_t k = token++;
                if (k < prefix) return;
                const std::size_t i = (k - prefix) / steps, step = (k - prefix) % steps;
                const DisplayView d = CALC_InspectDisplay();
                if (step == 1) shown = d.szDisplay;
                if (step != 0) return;
                if (i > 0) {
                    ++checked;
                    char text[256];
                    GetClipboardText(text, sizeof text);
                    const Real expected = full ? values[i - 1] : qkt::RealFromDecimal(text);
                    const bool same = d.dCurrentNumber == expected &&
                                      qkt::SignBit(d.dCurrentNumber) == qkt::SignBit(expected) &&
                                      d.szDisplay == shown;
                    if (!same && wrong++ == 0)
                        firstWrong = std::string(text) + " shows " + d.szDisplay + " after " + shown;
                }
                if (i < values.size()) ProfileValue.dMemory[0] = values[i];
            };
            const KeysState s = RunKeys(*options);
            EXPECT_EQ(checked, values.size()) << "every value came back";
            EXPECT_EQ(wrong, 0u) << "mode '" << mode << "' full " << full << ": " << firstWrong;
            EXPECT_EQ(s.beeps, 0) << mode;
        }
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
    // Rounded to the decimals the entry takes, half to even, carried.
    EXPECT_EQ(CALC_PasteKeys("0.123456789016", 10, limits), CALC_PasteKeys("0.12345678902", 10, limits));
    EXPECT_EQ(CALC_PasteKeys("0.999999999995", 10, limits), CALC_PasteKeys("1.00000000000", 10, limits));
    EXPECT_EQ(CALC_PasteKeys("2.0000000000005", 10, limits), CALC_PasteKeys("2.00000000000", 10, limits));
    EXPECT_FALSE(CALC_PasteKeys("0.000000000004", 10, limits));  // nothing would be left
    // Beside an exponent: as many digits as leave the exponent its cells.
    EXPECT_EQ(CALC_PasteKeys("1.23456789012e-5", 10, limits), CALC_PasteKeys("1.2345679e-5", 10, limits));
    EXPECT_FALSE(CALC_PasteKeys("12345678901e5", 10, limits));
}

// Ctrl is both the blue select key and half of Ctrl+C, so a shortcut has to put back the plane
// that was chosen before Ctrl went down, be it none, blue or yellow.
TEST(Ctrl, LeavesThePlaneAsItWasBeforeIt)
{
    // Left Ctrl alone is still the blue select key.
    EXPECT_EQ(RunScript("c 5 vk:LCTRL").annunciators, std::vector<std::string>{"blue"});
    EXPECT_TRUE(RunScript("c 5 vk:CTRL+C").annunciators.empty());
    EXPECT_EQ(RunScript("c blue vk:CTRL+C").annunciators, std::vector<std::string>{"blue"});
    EXPECT_EQ(RunScript("c yellow vk:RCTRL+C").annunciators, std::vector<std::string>{"yellow"});
    // Escape after the copy is the clear key, not OFF.
    const KeysState s = RunScript("c 5 vk:CTRL+C wait:10000 type:\\e");
    // If the copy had left blue selected, Escape would act as blue C, which switches off, and on
    // would be 0.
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
    // Runs the script, stores the final state in *s and returns whether the help was open at the
    // end. The help is inspected in the atEnd hook, which writes to a local through a reference,
    // so the options must not be run again after this returns.
    auto helpOpenAtEnd = [](const std::string& script, KeysState* s) {
        auto options = ScriptOptions(script);
        bool open = false;
        options->atEnd = [&open] { open = CALC_InspectHelp().open; };
        *s = RunKeys(*options);
        return open;
    };
    KeysState s;
    // Shows first that F1 leaves the help open, without which the next check would pass even if
    // the help never opened.
    EXPECT_TRUE(helpOpenAtEnd("c 5 wait:10001 vk:F1", &s));
    EXPECT_FALSE(helpOpenAtEnd("c 5 wait:10001 vk:F1 type:\\e", &s));
    EXPECT_EQ(s.display, "+5_");
    // Had Escape reached the calculator too, it would have cleared the entry and on would be 1, as
    // in the copy test above.
    EXPECT_EQ(s.on, 2);
    EXPECT_FALSE(helpOpenAtEnd("c 5 wait:10001 sys:2011 type:\\e", &s));
    EXPECT_EQ(s.display, "+5_");
}

TEST(Keys, TypedWhileABoxIsUpGoToTheBoxOnly)
{
    // Both 7 and Return would show if they got through: the 7 would make the entry 57, and Return,
    // being =, would finish it as +5.0000.
    const KeysState s = RunScript("c 5 wait:10001 sys:2002 type:7\\r");
    EXPECT_EQ(s.display, "+5_");
    EXPECT_EQ(s.windows, (std::vector<std::string>{"ABOUTBOX", "QKT Calc [None]"}));
}

TEST(Battery, ANewOneAfterTheOldRanDown)
{
    // One unit of power lasts one tick of 15,000 ms, and the calculator goes off at the tick after
    // that.
    auto lowBattery = [] { ProfileValue.wPower = 1; };
    // Run down, the clear key gives it one tick more.
    const KeysState empty = RunScript("c wait:30001 c wait:15001 5", lowBattery);
    EXPECT_EQ(empty.on, 0);
    // Same waits, but command 2032 comes before the second c, so the tick that ended the run above
    // does no harm and the sum can be keyed.
    const KeysState s = RunScript("c wait:30001 sys:2032 c wait:15001 2 + 3 =", lowBattery);
    EXPECT_EQ(s.on, 1);
    EXPECT_EQ(s.display, "+5.0000");
    EXPECT_TRUE(s.boxes.empty());
    // Full again: the next ten hours less one tick go by without low power.
    auto options = ScriptOptions("c wait:15001 sys:2032 wait:15000");
    WORD power = 0;
    options->beforeStart = [] { ProfileValue.wPower = 5; };
    options->atEnd = [&power] { power = ProfileValue.wPower; };
    // The hooks write to power by reference, so it holds a value only once this run is over.
    const KeysState blinking = RunKeys(*options);
    // A new battery holds 2400 ticks, and 2400 times 15 seconds is ten hours. The first tick falls
    // before command 2032 and is wiped out by the refill; the second leaves 2399.
    EXPECT_EQ(power, 2399);
    EXPECT_TRUE(std::find(blinking.annunciators.begin(), blinking.annunciators.end(), "lowpower") ==
                blinking.annunciators.end());
}

}  // namespace
}  // namespace qkt::test
