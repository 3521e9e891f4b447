// Number entry, bases, power checks and hostile settings, end to end.
#include <random>

#include "app/app_harness.h"
#include "frame/calc_globals.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace qkt::test {
namespace {

TEST(Entry, ThirteenthIntegerDigitBeeps)
{
    KeysState s = RunScript("c 1 2 3 4 5 6 7 8 9 0 1 2");
    EXPECT_EQ(s.beeps, 0);
    EXPECT_EQ(s.number, 123456789012.0_r);
    s = RunScript("c 1 2 3 4 5 6 7 8 9 0 1 2 3");
    EXPECT_EQ(s.beeps, 1);
    EXPECT_EQ(s.number, 123456789012.0_r);
}

// A typed number is the real nearest to its text, whatever way it was typed:
// digit by digit, with E, after backspaces, pasted.
TEST(Entry, ATypedNumberIsTheRealNearestItsText)
{
    std::mt19937 rng(3);
    for (int i = 0; i < 150; ++i) {
        std::string text, keys = "c";
        const int digits = 1 + static_cast<int>(rng() % 12);
        const int point = static_cast<int>(rng() % (digits + 1));
        for (int k = 0; k < digits; ++k) {
            if (k == point) {
                text += '.';
                keys += " .";
            }
            const char d = static_cast<char>('0' + rng() % 10);
            text += d;
            keys += std::string(" ") + d;
        }
        EXPECT_TRUE(RunScript(keys).number.SameBits(qkt::RealFromDecimal(text))) << text;
    }
    const struct {
        const char* keys;
        const char* text;
    } cases[] = {
        {"c 4 . 3 5", "4.35"},
        {"c 1 . 0 0 5", "1.005"},
        {"c 9 . 7 2 blue chs 3 chs", "9.72e-3"},
        {"c 1 . 2 3 4 5 bksp bksp", "1.23"},
        {"c 1 2 . 3 bksp bksp 7", "17"},
        {"c 1 . 5 chs blue chs 3 0 0 chs", "-1.5e-300"},
        {"c clip:0.123456789 vk:CTRL+V", "0.123456789"},
    };
    for (const auto& c : cases) EXPECT_TRUE(RunScript(c.keys).number.SameBits(qkt::RealFromDecimal(c.text))) << c.keys;
    // One number, however it is written.
    EXPECT_TRUE(RunScript("c . 9 7 2 - . 9 7 2 blue chs 0 =").number.SameBits(Real(0)));
    // Whole multiples come out whole.
    EXPECT_EQ(RunScript("c 4 . 3 5 * 1 0 0 = blue /").number, 435);
    EXPECT_EQ(RunScript("c 1 . 0 0 5 * 1 0 0 0 = blue /").number, 1005);
}

TEST(Entry, HexShowsTwosComplementAndBack)
{
    KeysState s = RunScript("c 1 chs blue 4");
    EXPECT_EQ(s.display, "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(s.number, -1);
    EXPECT_EQ(s.base, 16);
    std::string sixteenF = "c blue 4";
    for (int i = 0; i < 16; ++i) sixteenF += " sum";  // the sigma key types F in HEX
    s = RunScript(sixteenF + " blue 5");
    EXPECT_EQ(s.number, -1);
    EXPECT_EQ(s.base, 10);
    EXPECT_EQ(s.display, "-1.0000");
}

TEST(Entry, DigitWhileOffShowsTheBox)
{
    const KeysState s = RunScript("2");
    ASSERT_EQ(s.boxes.size(), 1u) << BoxTexts(s);
    EXPECT_EQ(s.boxes[0].caption, "Quorvel Calc");
    EXPECT_EQ(s.boxes[0].text, "Quorvel Calc is OFF");
    EXPECT_EQ(s.on, 0);
}

TEST(Entry, ShiftThenClearSwitchesOff)
{
    const KeysState s = RunScript("c 5 blue c");
    EXPECT_EQ(s.on, 0);
    EXPECT_EQ(s.display, "");
    EXPECT_TRUE(s.annunciators.empty());
}

TEST(Entry, HostileSettingsStayInsideTheDisplay)
{
    // Values a settings file may hold: no buffer may overflow, nothing may hang.
    const struct {
        WORD fix, maxEntier, maxNumber, maxDecimal;
    } cases[] = {{200, 12, 12, 11}, {4, 0, 12, 11}, {65535, 65535, 65535, 65535}, {13, 1, 0, 0}};
    for (const auto& c : cases) {
        const KeysState s = RunScript("c 9 9 9 9 . 5 = 1 / 3 = 1 0 0 0 0 0 0 * 1 0 0 0 0 0 0 * 1 0 0 0 0 0 0 =",
                                [&] {
                                    ProfileValue.wFix = ProfileValue.wOldFix = c.fix;
                                    ProfileValue.wMaxEntier = c.maxEntier;
                                    ProfileValue.wMaxNumber = c.maxNumber;
                                    ProfileValue.wMaxDecimal = c.maxDecimal;
                                });
        EXPECT_LT(s.display.size(), 220u);
        EXPECT_TRUE(s.alive);
    }
}

TEST(Entry, AnyKeyIdOrCodeIsSafe)
{
    // Ids outside the face and every plane of every key, in every base.
    std::string keys = "c id:0 id:" + std::to_string(kKeyFirst - 1) + " id:" + std::to_string(kKeyLast + 1) +
                       " id:65535 id:4294967295";
    for (int id = kKeyFirst; id <= kKeyLast; ++id) {
        // Keep it on and out of programs.
        if (id == kKeyClear || id == kKeyBackspace || id == kKeyRunStop || id == kKeyXeq) continue;
        keys += " id:" + std::to_string(id) + " blue id:" + std::to_string(id) + " yellow id:" +
                std::to_string(id);
    }
    const KeysState s = RunScript(keys + " c");
    EXPECT_TRUE(s.alive);
    EXPECT_LT(s.display.size(), 220u);
}

}  // namespace
}  // namespace qkt::test
