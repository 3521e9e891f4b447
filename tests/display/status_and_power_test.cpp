// Texts other windows make the display show, the timed overflow and SHOW
// with the key lock, the economy and battery counters, and what the status
// line and the number look like on the screen.
#include "display_harness.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace display_test {
namespace {

TEST_F(DisplayWindowTest, ErrorTextsFreezeTheDisplayUntilAKey)
{
    const std::pair<UINT, const char*> texts[] = {
        {kMsgErrorFunc, " Error - Func"}, {kMsgErrorStat, " Error - Stat"}, {kMsgErrorLabel, " Error - Lbl"},
        {kMsgTooBig, " too big     "}, {kMsgErrorFull, " Error - Full"}, {kMsgErrorSub, " Error - Sub"},
    };
    Start();
    for (const auto& [message, text] : texts) {
        // From the second pass on, the C that ended the freeze has only brought the 5 back, so
        // another C comes before the new entry.
        Black(kCodeClear);
        Digit(5);
        Send(message);
        EXPECT_EQ(Text(), text);
        EXPECT_TRUE(View().displayFrozen);
        // While an error text stands, bOn holds 2 rather than the 1 of normal running, and the
        // number behind the text stays untouched.
        EXPECT_EQ(ProfileValue.bOn, 2);
        EXPECT_EQ(View().dCurrentNumber, 5.0_r);
        // A result drawn meanwhile leaves the text; the next key ends it.
        Black(kCodeClear);
        // The C is spent on ending the freeze: the 5 reappears with four decimals instead of being
        // cleared to zero.
        EXPECT_EQ(Text(), "+5.0000") << message;
    }
    Digit(5);
    Send(kMsgTooBig);
    EXPECT_EQ(View().nbEntier, 0u) << "the failed base change ends the entry";
}

TEST_F(DisplayWindowTest, OverflowLocksTheKeysAndEndsAtTheNearestBound)
{
    Start();
    // answer_ supplies the result of the next function key. Here it is 1e309, which is finite in
    // Real but beyond what the display accepts.
    answer_ = [](UINT, WPARAM, Real) { return 1e308_r * 10.0_r; };
    Digit(2);
    Black(kCodeSin);
    EXPECT_EQ(Text(), " OFLO        ");
    EXPECT_TRUE(View().displayFrozen);
    // 270 locks the keys and 271 releases them. The log accumulates, so the later "270 271" also
    // proves that the lock was sent once.
    EXPECT_EQ(FaceMessages(), "270");
    // The wait is split to pin the duration: still locked after 1450 ms, released by 1500 ms.
    Wait(1450);
    EXPECT_EQ(FaceMessages(), "270");
    Wait(50);
    EXPECT_EQ(FaceMessages(), "270 271");
    EXPECT_FALSE(View().displayFrozen);
    // The number itself is replaced, not just its text. 1e306 lies within the displayable range,
    // so drawing it does not overflow again.
    EXPECT_EQ(View().dCurrentNumber, 1e306_r);
    EXPECT_EQ(Text(), "+1.0000E+306");

    // In an integer base the bound is the 64-bit range.
    Blue(kCodeHex);
    answer_ = [](UINT, WPARAM, Real) { return -1e30_r; };
    Black(kCodeChangeSign);
    EXPECT_EQ(Text(), " OFLO        ");
    Wait(1500);
    // The negative bound is -2^64. Its low 64 bits are all zero, which is why the text in base 16
    // is "0".
    EXPECT_EQ(View().dCurrentNumber, -18446744073709551616.0_r);
    EXPECT_EQ(Text(), "0");
}

TEST_F(DisplayWindowTest, ShowDrawsAllTheDigitsThatFitForAWhile)
{
    Start();
    answer_ = [](UINT, WPARAM, Real) { return 1.0_r / 3.0_r; };
    Digit(3);
    Black(kCodeReciprocal);
    EXPECT_EQ(Text(), "+0.3333");
    Blue(kCodeShow);
    // SHOW ignores the four decimals in force. The sign and the leading 0 take two of the 13 cells
    // and the point takes none, leaving 11 decimals.
    EXPECT_EQ(Text(), "+0.33333333333");
    EXPECT_EQ(FaceMessages(), "270");
    Wait(1500);
    EXPECT_EQ(FaceMessages(), "270 271");
    EXPECT_EQ(Text(), "+0.3333");

    // The result is about 6.67e14. Its 15 integer digits exceed the 12 that fit beside the sign,
    // so SHOW has to use the exponent form.
    answer_ = [](UINT, WPARAM, Real) { return 2e15_r / 3.0_r; };
    Black(kCodeReciprocal);
    Blue(kCodeShow);
    EXPECT_EQ(Text(), "+6.6666667E+14");  // 7 decimals in exponent form
}

TEST_F(DisplayWindowTest, BusyTextIsReplacedByTheResult)
{
    Start();
    // Both messages are sent from inside the answer, while the display is still waiting for the
    // function's result. The busy text must therefore be checked here; once the key returns, the
    // result has replaced it.
    answer_ = [](UINT, WPARAM, Real) {
        SendMessage(h_CALCWndDisplay, kMsgWorking, 0, 0);
        EXPECT_EQ(std::string(CALC_InspectDisplay().szDisplay), " running     ");
        SendMessage(h_CALCWndDisplay, kMsgAccepted, 0, 0);
        return 120.0_r;
    };
    Digit(5);
    Yellow(kCodeFactorial);
    EXPECT_EQ(Text(), "+120.0000");
}

TEST_F(DisplayWindowTest, EconomySwitchesOffAtTheSeventeenthIdleTick)
{
    Start();
    // A tick comes every 15 s. Sixteen of them bring wEco from 16 to 0 with the calculator still
    // on; it takes one more, at 255 s without a key, to switch off.
    Wait(16 * 15000);
    EXPECT_EQ(ProfileValue.wEco, 0);
    EXPECT_EQ(ProfileValue.bOn, 1);
    Digit(1);  // a key restarts the count
    EXPECT_EQ(ProfileValue.wEco, 16);
    Wait(16 * 15000);
    EXPECT_EQ(FaceMessages(), "");
    Wait(15000);
    EXPECT_EQ(FaceMessages(), "cmd:3018 cmd:3019");
    EXPECT_EQ(ProfileValue.bOn, 0);
    EXPECT_EQ(Text(), "");
}

TEST_F(DisplayWindowTest, EmptyBatteryBlinksThenSwitchesOff)
{
    ProfileValue.wPower = 1;
    Start();
    // The first tick uses up the last unit of power. Blinking then toggles every 250 ms, so the
    // flag is still false at this moment.
    Wait(15000);
    EXPECT_EQ(ProfileValue.wPower, 0);
    EXPECT_FALSE(View().lowPowerBlink);
    Wait(250);
    EXPECT_TRUE(View().lowPowerBlink);
    Wait(250);
    EXPECT_FALSE(View().lowPowerBlink);
    // 250 + 250 + 14500 ms complete the next 15 s tick, the one that finds wPower at 0 and
    // switches off.
    Wait(14500);
    EXPECT_EQ(FaceMessages(), "cmd:3018 cmd:3019");
    EXPECT_EQ(ProfileValue.bOn, 0);
    const bool phase = View().lowPowerBlink;
    Wait(1000);
    EXPECT_EQ(View().lowPowerBlink, phase) << "the blink stopped";
    Black(kCodeAdd);
    // The size is asserted first because reading boxes[0] from an empty vector would be undefined.
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].text, "Power of Quorvel Calc is Empty");
}

TEST_F(DisplayWindowTest, LowPowerBlinkStartsWithTenTicksLeft)
{
    ProfileValue.wPower = 11;
    Start();
    // The extra 250 ms gives a blink time to show itself. The tick decides on the count it finds
    // before lowering it: this one finds 11, the next finds 10 and starts the blink.
    Wait(15000 + 250);
    EXPECT_EQ(ProfileValue.wPower, 10);
    EXPECT_FALSE(View().lowPowerBlink) << "eleven ticks left: no blink yet";
    Wait(14750 + 250);
    EXPECT_EQ(ProfileValue.wPower, 9);
    EXPECT_TRUE(View().lowPowerBlink) << "ten ticks left: the blink starts";
}

// ---- on the screen -------------------------------------------------------

TEST_F(DisplayWindowTest, BaseAnnunciatorsAtTheirPlaces)
{
    Start();
    EXPECT_TRUE(ShowsPicture(116, 27, 40, 10, 3)) << "decimal: nothing at the base place";
    Blue(kCodeHex);
    EXPECT_TRUE(GlyphAt(0x8B, 116, 28));
    Yellow(kCodeOctal);
    EXPECT_TRUE(GlyphAt(0x8C, 128, 28));
    // The octal mark starts 12 pixels right of the hex one, so this strip proves that the hex mark
    // was erased. The 24-pixel strip below does the same for hex and octal together.
    EXPECT_TRUE(ShowsPicture(116, 27, 12, 10, 3));
    Yellow(kCodeBinary);
    EXPECT_TRUE(GlyphAt(0x8D, 140, 28));
    EXPECT_TRUE(ShowsPicture(116, 27, 24, 10, 3));
    Blue(kCodeDecimal);
    EXPECT_TRUE(ShowsPicture(116, 27, 40, 10, 3));
}

TEST_F(DisplayWindowTest, FlagAndAngleAnnunciators)
{
    Start();
    Shift(kBlueShift);
    EXPECT_TRUE(GlyphAt(0x81, 18, 28));
    Shift(kYellowShift);
    EXPECT_TRUE(GlyphAt(0x82, 30, 28));
    EXPECT_TRUE(ShowsPicture(18, 27, 12, 10, 3)) << "blue cleared";
    Shift(0);
    Digit(2);
    Black(kCodeAdd);
    EXPECT_TRUE(GlyphAt(0x84, 52, 28));
    Yellow(kCodeRad);
    EXPECT_TRUE(GlyphAt(0x90, 102, 28));
    Yellow(kCodeGrd);
    // GRD is built from two glyphs 13 pixels apart, where RAD uses a single one at 102.
    EXPECT_TRUE(GlyphAt(0x89, 98, 28));
    EXPECT_TRUE(GlyphAt(0x8A, 111, 28));
    Send(kMsgProgramMode);
    char line[] = "000";
    Send(kMsgShowText, 0, reinterpret_cast<LPARAM>(line));
    EXPECT_TRUE(GlyphAt(0x8E, 153, 28));
}

TEST_F(DisplayWindowTest, OffLeavesTheStatusLineBlank)
{
    Start();
    // Marks of different kinds are lit first, so that a blank line afterwards shows they were
    // erased. The blue shift followed by C is what switches off.
    Shift(kBlueShift);
    Digit(2);
    Black(kCodeAdd);
    Yellow(kCodeRad);
    Blue(kCodeHex);
    Shift(kBlueShift);
    Black(kCodeClear);
    ASSERT_EQ(ProfileValue.bOn, 0);
    EXPECT_TRUE(ShowsPicture(18, 27, 145, 10, 3));
    EXPECT_TRUE(ShowsPicture(0, 0, 169, 27, 0)) << "the number area too";
}

TEST_F(DisplayWindowTest, ClosedCoverDrawsNothing)
{
    ProfileValue.bOpen = 0;
    Start();
    // The pixel lies in the number area, where the 888 would be drawn if the cover were open.
    const std::uint32_t before = Pixel(60, 10);
    Digits("888");
    Shift(kBlueShift);
    EXPECT_EQ(Pixel(60, 10), before);
    EXPECT_FALSE(GlyphAt(0x81, 18, 28));
}

TEST_F(DisplayWindowTest, DecimalCellsCarryTheUsersSigns)
{
    Start();
    answer_ = [](UINT, WPARAM, Real) { return 1234.5_r; };
    Digit(1);
    Black(kCodeSin);
    Blue(kCodeFix);
    Digit(2);
    ASSERT_EQ(Text(), "+1,234.50");
    EXPECT_TRUE(ShowsPicture(0, 0, 12, 27, 0)) << "the plus sign is a blank cell";
    const char cells[] = "123450";
    // Cells are 13 pixels wide and the first digit starts at 12, so the 4 of 1234.50 stands at 12
    // + 3 * 13 = 51.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(GlyphAt(cells[i], 12 + 13 * i, 4)) << i;
    // The text keeps ',' for thousands, but the screen shows the user's sign, here '.'. Swapping
    // the signs exchanges the two glyphs in the same cells.
    EXPECT_TRUE(GlyphAt('.', 12, 4)) << "thousands sign in the cell of the 1";
    EXPECT_TRUE(GlyphAt(',', 51, 4)) << "decimal sign in the cell of the 4";
    Blue(kCodeSwapRadix);  // swapped signs
    EXPECT_TRUE(GlyphAt(',', 12, 4));
    EXPECT_TRUE(GlyphAt('.', 51, 4));
}

TEST_F(DisplayWindowTest, IntegerPagesEndAtTheRightWithTheirDigit)
{
    Start();
    // Fifteen hex digits take 57 bits, more than a double holds exactly, so the last digits also
    // show that the value stays in Real.
    answer_ = [](UINT, WPARAM, Real) { return 0x123456789ABCDEFL; };
    Digit(1);
    Black(kCodeSin);
    Blue(kCodeHex);
    ASSERT_EQ(Text(), "123456789ABCDEF");
    const char* low = "89ABCDEF";
    // Page 0 holds the last eight digits, with cells from 51 up to 155. The point key turns to
    // page 1, whose seven digits start at 64 to end at the same 155.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(GlyphAt(low[i], 51 + 13 * i, 4)) << i;
    EXPECT_TRUE(GlyphAt('0', 12, 4));
    Black(kCodePoint);
    const char* high = "1234567";
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(GlyphAt(high[i], 64 + 13 * i, 4)) << i;
    EXPECT_TRUE(GlyphAt('1', 12, 4));
}

// What the LCD's cells show, read off the pixels, is the display text: no
// digit of it is cut, in every mode, with either pair of signs.
TEST_F(DisplayWindowTest, TheLcdShowsTheWholeDisplayText)
{
    Start();
    // The values press on different limits: 12345678901.76 leaves room for one decimal, -6e-600 is
    // below the range of a double, and -999999999999.5 can round to 13 integer digits, one more
    // than fits.
    const Real values[] = {1234.5_r, -1.0_r / 3.0_r, 12345678901.76_r, 2000.0_r / 3.0_r, 1.0_r / 7e-13_r,
                           -6e-600_r, 9.99999999999e305_r, -999999999999.5_r, 0.0000123456789_r};
    enum Mode { Fix, Sci, All, Show };
    struct Setting {
        Mode mode;
        WORD digits;
    };
    const Setting settings[] = {{Fix, 9}, {Fix, 2}, {Sci, 7}, {Sci, 0}, {All, 0}, {Show, 0}};
    for (const bool swapped : {false, true}) {
        if (swapped) Blue(kCodeSwapRadix);
        for (const Real v : values) {
            for (const Setting& s : settings) {
                answer_ = [v](UINT, WPARAM, Real) { return v; };
                Digit(1);
                Black(kCodeSin);
                if (s.mode == Fix) Blue(kCodeFix);
                if (s.mode == Sci) Yellow(kCodeSci);
                // FIX and SCI take their number of decimals from the next digit key; ALL and SHOW
                // act at once.
                if (s.mode == Fix || s.mode == Sci) Digit(s.digits);
                if (s.mode == All) Yellow(kCodeAll);
                if (s.mode == Show) Blue(kCodeShow);
                EXPECT_EQ(LcdNumber(), Text()) << v.ToDouble() << " mode " << s.mode << " " << s.digits;
                // SHOW locks the keys for 1500 ms, so without this wait the next pass would start
                // typing during the lock.
                if (s.mode == Show) Wait(1500);
            }
        }
    }
}

}  // namespace
}  // namespace display_test
