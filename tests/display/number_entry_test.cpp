// Number entry on the display window: limits and beeps, point and backspace,
// the clear key and OFF, the prefixes, the letter keys and the base changes.
#include "display_harness.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace display_test {
namespace {

// Three limits apply: 12 digits before the point, 11 after it and 13 in all. A digit over a limit
// beeps and leaves both text and number alone.
TEST_F(DisplayWindowTest, DigitLimitsBeepAndChangeNothing)
{
    Start();
    Digits("123456789012");
    EXPECT_EQ(Text(), "+123,456,789,012_");
    EXPECT_EQ(backend_.beeps.size(), 0u);
    Digit(3);
    EXPECT_EQ(backend_.beeps.size(), 1u);
    EXPECT_EQ(Text(), "+123,456,789,012_");
    Digits(".5");  // 13 digits in all are taken
    EXPECT_EQ(Text(), "+123,456,789,012.5_");
    Digit(6);
    EXPECT_EQ(backend_.beeps.size(), 2u);
    EXPECT_EQ(View().dCurrentNumber, 123456789012.5_r);

    Black(kCodeClear);
    Black(kCodePoint);
    // Eleven decimals are taken; the twelfth beeps although the total of 13 is not yet reached.
    Digits("12345678901");
    EXPECT_EQ(Text(), "+0.12345678901_");
    Digit(2);
    EXPECT_EQ(backend_.beeps.size(), 3u);
}

// The LCD's 13 cells hold every digit an entry may have: where the blank
// sign cell, the digits and the cursor do not fit, the blank goes, then the
// cursor. Read off the pixels ('+' for a blank first cell).
TEST_F(DisplayWindowTest, TheLcdShowsEveryDigitOfAnEntry)
{
    Start();
    struct Case {
        const char* typed;
        const char* lcd;
    };
    // Signs share the cell of the digit before them and take no room. Eleven digits with blank and
    // cursor fill the 13 cells, twelve leave room only for the cursor, and thirteen leave none.
    const Case cases[] = {
        {"12345678901", "+12,345,678,901_"},
        {"123456789012", "123,456,789,012_"},
        {"123456789012.", "123,456,789,012._"},
        {"123456789012.5", "123,456,789,012.5"},
        {"12345678901.23", "12,345,678,901.23"},
        {"1.23456789012", "1.23456789012_"},
        {"12.34567890123", "12.34567890123"},
    };
    for (const Case& c : cases) {
        Black(kCodeClear);
        Digits(c.typed);
        EXPECT_EQ(LcdNumber(), c.lcd) << c.typed;
    }
}

TEST_F(DisplayWindowTest, DigitsAnnounceANewOperandOnce)
{
    Start();
    Digits("12");
    EXPECT_EQ(Requests(), "251");
    // The first digit moves the switch from 1, just switched on or cleared, to 2.
    EXPECT_EQ(ProfileValue.bOn, 2);
    Digits(".5");
    EXPECT_EQ(Requests(), "251 251");  // the first decimal announces it again
    EXPECT_EQ(Text(), "+12.5_");
    Digit(0);
    EXPECT_EQ(Text(), "+12.50_");  // the decimals typed, trailing zero included
}

TEST_F(DisplayWindowTest, DigitsOutsideTheBaseBeep)
{
    Start();
    Yellow(kCodeOctal);
    Digit(8);
    Digit(9);
    EXPECT_EQ(backend_.beeps.size(), 2u);
    Digit(7);
    // The refused 8 and 9 left nothing behind, and whole numbers in another base are shown without
    // a sign.
    EXPECT_EQ(Text(), "7_");
    Yellow(kCodeBinary);
    Digit(2);
    EXPECT_EQ(backend_.beeps.size(), 3u);
    // The base change ended the octal entry, so these digits start a new number and do not follow
    // the 7.
    Digits("101");
    EXPECT_EQ(Text(), "101_");
    Digit(16);  // nothing sends more than a hexadecimal digit
    EXPECT_EQ(backend_.beeps.size(), 4u);
}

TEST_F(DisplayWindowTest, LetterKeysTypeHexDigitsOnlyInHex)
{
    Start();
    Blue(kCodeHex);
    // These are the codes of ordinary function keys, in the order A to F: 28 is also the square
    // root, 9 the power and 44 the statistics sum.
    const WORD letters[] = {28, 30, 27, 9, 29, 44};
    for (WORD code : letters) Black(code);
    EXPECT_EQ(Text(), "ABCDEF_");
    EXPECT_EQ(View().dCurrentNumber, 0xABCDEFL);
    Blue(kCodeDecimal);
    ClearRecords();
    Black(kCodeSqrt);
    // Back in decimal, code 28 is the square root again. Its operand is 0xABCDEF, which is
    // 11259375.
    EXPECT_EQ(Requests(), "251 255:28/1@11259375");
}

TEST_F(DisplayWindowTest, PointAndBackspace)
{
    Start();
    Digits("12.");
    EXPECT_EQ(Text(), "+12._");
    // The point counts as one typed character, so the first backspace removes it and leaves the
    // digits.
    Black(kCodeBackspace);
    EXPECT_EQ(Text(), "+12_");
    EXPECT_FALSE(View().pointEntered);
    Black(kCodeClear);
    Digits("1.23");
    Black(kCodeBackspace);
    EXPECT_EQ(Text(), "+1.2_");
    // Compared exactly: removing the 3 must give the very value that typing 1.2 gives, not one
    // close to it.
    EXPECT_EQ(View().dCurrentNumber, 1.2_r);
    Black(kCodeBackspace);
    EXPECT_EQ(Text(), "+1_");
    Black(kCodeBackspace);  // the last digit: the clear key
    EXPECT_EQ(Text(), "+0.0000");
    Digits("42");
    Black(kCodeBackspace);
    EXPECT_EQ(Text(), "+4_");
    EXPECT_EQ(View().dCurrentNumber, 4.0_r);
}

TEST_F(DisplayWindowTest, PointWithNothingTypedStartsAtZero)
{
    Start();
    // The nonzero answer shows that the point starts from zero and does not continue the result on
    // the display.
    answer_ = [](UINT, WPARAM, Real) { return 9.0_r; };
    Digit(3);
    Black(kCodeSin);
    EXPECT_EQ(Text(), "+9.0000");
    Black(kCodePoint);
    // The sign cell stays blank until a digit follows, and a second point changes nothing.
    EXPECT_EQ(Text(), " 0._");
    Black(kCodePoint);
    EXPECT_EQ(Text(), " 0._");
    Digit(5);
    EXPECT_EQ(Text(), "+0.5_");
    Black(kCodeClear);
    Black(kCodePoint);
    ClearRecords();
    Black(kCodeBackspace);  // acts as the clear key
    EXPECT_EQ(Text(), "+0.0000");
    // With no digit typed there is nothing to take back, so the requests are those of the clear
    // key.
    EXPECT_EQ(Requests(), "250 251");
}

TEST_F(DisplayWindowTest, ClearAfterAnErrorShowsTheNumberAgain)
{
    Start();
    Digit(7);
    Send(kMsgErrorFunc);
    EXPECT_EQ(Text(), " Error - Func");
    EXPECT_TRUE(View().displayFrozen);
    EXPECT_EQ(ProfileValue.bOn, 2);
    ClearRecords();
    Black(kCodeClear);
    EXPECT_EQ(Text(), "+7.0000");
    // The first press only lifts the error text and keeps the 7. The second is the real clear,
    // which adds 250 and 251.
    EXPECT_EQ(Requests(), "251");
    Black(kCodeClear);
    EXPECT_EQ(Text(), "+0.0000");
    EXPECT_EQ(Requests(), "251 250 251");
}

TEST_F(DisplayWindowTest, ShiftThenClearSwitchesOff)
{
    Start();
    Digits("12");
    Send(kMsgRunning, 1);  // the blink timer runs too
    Send(kMsgRunning, 0);
    Shift(kYellowShift);
    Black(kCodeClear);
    EXPECT_EQ(ProfileValue.bOn, 0);
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(View().yellowShift);
    const WORD eco = ProfileValue.wEco;
    // Four tick periods, so a tick still running would have lowered the counter.
    Wait(60000);
    EXPECT_EQ(ProfileValue.wEco, eco) << "the power tick stopped";
    // Switching on again restarts the tick.
    Black(kCodeClear);
    EXPECT_EQ(ProfileValue.bOn, 1);
    Wait(15000);
    // One period after switching on, the counter is one below its full 16.
    EXPECT_EQ(ProfileValue.wEco, 15);
}

TEST_F(DisplayWindowTest, FixSetsTheDecimalsInDecimalAndOnlyTheOldFixElsewhere)
{
    Start();
    Digits("2");
    Blue(kCodeFix);
    EXPECT_TRUE(View().fixPending);
    // The digit after FIX is taken as the number of decimals. The entry keeps its single digit,
    // and the 2 is only shown anew.
    Digit(3);
    EXPECT_EQ(ProfileValue.wFix, 3);
    EXPECT_EQ(ProfileValue.wOldFix, 3);
    EXPECT_EQ(Text(), "+2.000");
    EXPECT_EQ(View().nbEntier, 1u) << "FIX does not end the entry";
    Blue(kCodeHex);
    Blue(kCodeFix);
    Digit(6);
    // Outside decimal the display keeps its own value of 1, and the 6 waits in wOldFix until
    // decimal returns.
    EXPECT_EQ(ProfileValue.wFix, 1);
    EXPECT_EQ(ProfileValue.wOldFix, 6);
    Yellow(kCodeAll);  // ALL in HEX: only the decimal setting
    EXPECT_EQ(ProfileValue.wOldFix, 0);
    Blue(kCodeDecimal);
    // The return to decimal takes over the stored setting, here the 0 that ALL left.
    EXPECT_EQ(ProfileValue.wFix, 0);
}

TEST_F(DisplayWindowTest, BaseChangesSetTheLimitsAndConvert)
{
    Start();
    answer_ = [](UINT, WPARAM, Real) { return -1.0_r; };
    Digit(1);
    // The number is made negative through the answer of the compute window, since digits alone
    // cannot enter a sign.
    Black(kCodeChangeSign);
    Blue(kCodeHex);
    EXPECT_STREQ(ProfileValue.szBaseDisplay, "lX");
    EXPECT_EQ(ProfileValue.dBaseShift, 16.0_r);
    EXPECT_EQ(ProfileValue.wFix, 1);
    EXPECT_EQ(ProfileValue.wMaxNumber, 16);
    EXPECT_EQ(ProfileValue.wMaxDecimal, 0);
    EXPECT_EQ(ProfileValue.wMaxEntier, 16);
    // The number is shown as a 64-bit two's complement value, so -1 fills all 16 digits.
    EXPECT_EQ(Text(), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(View().dCurrentNumber, -1.0_r);
    // Sixteen digits do not fit the 13 cells, so there are two pages, 0 and 1. The point key turns
    // from one to the other and back.
    EXPECT_EQ(View().lastDisplayPage, 1u);
    Black(kCodePoint);  // the point pages
    EXPECT_EQ(View().displayPage, 1u);
    Black(kCodePoint);
    EXPECT_EQ(View().displayPage, 0u);

    Black(kCodeClear);
    // In hexadecimal this key types F, and 16 of them just reach the digit limit.
    for (int i = 0; i < 16; ++i) Black(kCodeSumPlus);  // F
    EXPECT_EQ(Text(), "FFFFFFFFFFFFFFFF_");
    Blue(kCodeDecimal);
    // All 64 bits are set, which reads back as -1 and not as a large positive number.
    EXPECT_EQ(View().dCurrentNumber, -1.0_r);
    EXPECT_EQ(ProfileValue.wFix, 4);
    EXPECT_EQ(ProfileValue.wMaxDecimal, 11);
    EXPECT_EQ(Text(), "-1.0000");
}

TEST_F(DisplayWindowTest, BaseChangeOfATooLargeNumberKeepsTheNewBase)
{
    Start();
    // 1e20 lies beyond the 64-bit range, whose upper end is about 9.2e18 for signed values.
    answer_ = [](UINT, WPARAM, Real) { return 1e20_r; };
    Digit(1);
    Black(kCodeSin);
    // Set by hand so that the check below can see the failed conversion end the run.
    b_RunMode = 1;
    Blue(kCodeHex);
    EXPECT_EQ(Text(), " too big     ");
    // The text reports the failure, but the base has changed all the same.
    EXPECT_EQ(ProfileValue.dBaseShift, 16.0_r);
    EXPECT_EQ(b_RunMode, 0);
    EXPECT_TRUE(View().displayFrozen);
    Wait(3000);
    EXPECT_EQ(Text(), " too big     ") << "the text does not end by itself";
    ClearRecords();
    Blue(kCodeHex);  // already HEX: nothing but the status line
    EXPECT_EQ(Requests(), "");
}

}  // namespace
}  // namespace display_test
