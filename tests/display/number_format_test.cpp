// The display texts, built without a window: real printing, the decimal and
// integer-base texts, the separators, the decimals count, the cell layout and
// the integer pages, and staying inside the 220-byte display text whatever the
// settings hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "display/display.h"
#include "display/display_state.h"
#include "display/number_text.h"
#include "frame/calc_globals.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace {

const Real kTwo64 = 18446744073709551616.0_r;

// The display module and the settings at their start values, with the cover
// closed so that formatting fills the text without drawing.
class DisplayTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The display state and the settings are global, so they are restored both before and
        // after a test. bOpen and bOn follow the profile assignment, which would overwrite them.
        CALC_ResetDisplayModule();
        ProfileValue = CALC_DefaultProfile();
        ProfileValue.bOpen = 0;
        ProfileValue.bOn = 1;
        b_RunMode = 0;
    }
    void TearDown() override
    {
        CALC_ResetDisplayModule();
        ProfileValue = CALC_DefaultProfile();
        b_RunMode = 0;
    }

    static void UseBase(Real base) { ProfileValue.dBaseShift = base; }

    // The display text for number as a caller of the formatting passes it.
    static std::string Format(Real number, WORD width, WORD decimals, const char* suffix = "")
    {
        CALC_DISPLAYNUMBERTOSTRING(0, number, width, decimals, ProfileValue.szBaseDisplay, suffix, TRUE);
        return CALC_InspectDisplay().szDisplay;
    }

    // True when number is refused as too large to show: the text is left
    // alone and a running program is stopped.
    static bool Overflows(Real number)
    {
        dsp::CopyDisplayText(dsp::sz_Display, "previous");
        b_RunMode = 1;
        CALC_DISPLAYNUMBERTOSTRING(0, number, 0, 4, ProfileValue.szBaseDisplay, "", TRUE);
        const bool refused = std::string(CALC_InspectDisplay().szDisplay) == "previous";
        EXPECT_EQ(refused, b_RunMode == 0) << "the overflow also stops a run";
        return refused;
    }
};

struct PrintCase {
    double value;
    int width, decimals;
    bool exponent;
    const char* suffix;
    const char* expected;
};

TEST(PrintReal, WritesSignFieldDecimalsExponentAndSuffix)
{
    // The sign is always written and counts towards the width, so "+123" already overflows a field
    // of 3. Padding goes on the right, before the suffix, and a width of -6 acts like 6. The
    // exponent has three digits here and is shortened later by the separator step. Rounding can
    // carry into it: 9.99996e15 with four decimals becomes 1.0000E+016.
    const PrintCase cases[] = {
        {1.5, 0, 2, false, "", "+1.50"},
        {-1.5, 0, 0, false, "", "-2"},  // rounded to the nearest: -1.5 is a tie, to even
        {2.675, 0, 2, false, "", "+2.67"},  // the double below 2.675 rounds down
        {0.0, 0, 0, false, "", "+0"},
        {1.5, 6, 1, false, "", "+1.5  "},
        {1.5, -6, 1, false, "_", "+1.5  _"},
        {123.0, 3, 0, false, "_", "+123_"},
        {1e22, 0, 0, false, "", "+10000000000000000000000"},
        {1e15, 8, 4, true, "", "+1.0000E+015"},
        {-2.0, 0, 0, true, "", "-2E+000"},
        {1.23e-300, 0, 2, true, "", "+1.23E-300"},
        {9.99996e15, 0, 4, true, "", "+1.0000E+016"},
        {1e15, 12, 0, true, "_", "+1E+015     _"},
    };
    for (const PrintCase& c : cases) {
        char out[kCalcTextSize];
        const int n = CALC_PrintReal(out, sizeof out, c.value, c.width, c.decimals, c.exponent, c.suffix);
        EXPECT_STREQ(out, c.expected) << c.value << " w" << c.width << " d" << c.decimals;
        // The result is the length without the terminator.
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected)));
    }
}

TEST(PrintReal, CutsDecimalsThenPaddingToFitTheBuffer)
{
    // Room for nine characters and the terminator. Of 50 decimals five remain, beside "+1." and
    // the suffix; of a field of 40, six blanks remain. The suffix is kept in both cases.
    char out[10];
    CALC_PrintReal(out, sizeof out, 1.0, 0, 50, false, "_");
    EXPECT_STREQ(out, "+1.00000_");
    CALC_PrintReal(out, sizeof out, 1.0, 40, 0, false, "_");
    EXPECT_STREQ(out, "+1      _");
    // With no decimals or padding left to give up, the text is cut at nine characters but still
    // begins with its sign.
    CALC_PrintReal(out, sizeof out, 1e300, 0, 3, false, "");  // 301 digits cannot fit
    EXPECT_EQ(std::strlen(out), 9u);
    EXPECT_EQ(out[0], '+');
    char one[1];
    // A one-byte buffer holds just the terminator, so the result is 0.
    EXPECT_EQ(CALC_PrintReal(one, sizeof one, 5.0, 3, 3, true, "_"), 0);
    EXPECT_EQ(one[0], '\0');
}

struct DecimalCase {
    Real value;
    WORD width, decimals;
    const char* suffix;
    const char* expected;
};

TEST_F(DisplayTextTest, DecimalTexts)
{
    const DecimalCase cases[] = {
        {1234.5_r, 0, 2, "", "+1,234.50"},
        {1e15_r, 0, 4, "", "+1.0000E+15"},
        {123.0_r, 3, 0, "_", "+123_"},
        {1234.5_r, 4, 1, "_", "+1,234.5_"},
        {-0.5_r, 0, 0, "", "-0.5"},
        {0.0_r, 0, 0, "", "+0"},
        {0.25_r, 0, 0, "", "+0.25"},
        {1.0_r / 3.0_r, 0, 0, "", "+0.33333333333"},
        {1e12_r, 0, 4, "", "+1.0000E+12"},  // 13 integer digits do not fit
        {1e12_r + 1.0_r, 0, 4, "", "+1.0000E+12"},
        {9.9e-13_r, 0, 4, "", "+9.9000E-13"},
        {1e-15_r, 0, 4, "", "+1.0000E-15"},
        {1e-7_r, 0, 0, "", "+0.0000001"},
        {1e15_r, 0, 9, "", "+1.0000000E+15"},
        {1e15_r, 0, 3, "", "+1.000E+15"},
        {1e100_r, 0, 4, "", "+1.0000E+100"},
        {-5e305_r, 0, 4, "", "-5.0000E+305"},
        {1e307_r, 0, 2, "", "+1.00E+307"},
        // ALL with a large integer: the exponent is cut to two digits like
        // the form with a point.
        {1e15_r, 0, 0, "", "+1E+15"},
        {-1234567.0_r, 0, 0, "", "-1,234,567"},
        {0.5_r, 1, 3, "_", "+0.500_"},
    };
    for (const DecimalCase& c : cases)
        EXPECT_EQ(Format(c.value, c.width, c.decimals, c.suffix), c.expected) << (c.value).ToDouble();
}

// Every text equal to the value's decimal, rounded exactly and laid out in the
// 13 cells, from a table made once in exact arithmetic (make_display_table.py):
// FIX 1-9, ALL, SCI 0-7 and SHOW, both sides of every width limit, ties,
// tiny and huge exponents, both signs.
TEST_F(DisplayTextTest, TextsAreTheCorrectlyRoundedDigitsThatFit)
{
    std::ifstream in(QKT_SOURCE_DIR "/tests/display/reference/display_table.txt");
    ASSERT_TRUE(in) << "reference file missing";
    int cases = 0, wrong = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string mode, value, expected;
        ASSERT_TRUE(words >> mode >> value >> expected) << line;
        // m * 2^e as a hexadecimal float, m of 64 bits: exact.
        const bool negative = value[0] == '-';
        const std::size_t p = value.find('p'), start = negative ? 3 : 2;
        const Real m = qkt::Ldexp(Real(std::stoull(value.substr(start, p - start), nullptr, 16)),
                                  std::stoi(value.substr(p + 1)));
        const Real x = negative ? -m : m;
        const WORD n = mode == "W" ? 13 : mode == "A" ? 0 : static_cast<WORD>(std::atoi(mode.c_str() + 1));
        ProfileValue.wSci = mode[0] == 'S' ? 1 : 0;
        ++cases;
        const std::string got = Format(x, 0, n);
        if (got != expected && ++wrong <= 20) ADD_FAILURE() << line << " shows " << got;
    }
    EXPECT_EQ(wrong, 0) << "of " << cases;
    EXPECT_GT(cases, 0) << "an empty table";
}

TEST_F(DisplayTextTest, DecimalOverflowLimits)
{
    EXPECT_TRUE(Overflows(2e307_r));
    EXPECT_TRUE(Overflows(-2e306_r));
    EXPECT_TRUE(Overflows(NAN));
    EXPECT_TRUE(Overflows(INFINITY));
    EXPECT_FALSE(Overflows(-5e305_r));
    EXPECT_FALSE(Overflows(1e307_r));
    EXPECT_FALSE(Overflows(-1e306_r));
}

struct IntegerCase {
    Real base;
    Real value;
    const char* suffix;
    const char* expected;
};

TEST_F(DisplayTextTest, IntegerBaseTexts)
{
    const IntegerCase cases[] = {
        {16, -1.0_r, "", "FFFFFFFFFFFFFFFF"},
        {16, 2.5_r, "", "2"},
        {16, -2.5_r, "", "FFFFFFFFFFFFFFFE"},
        {2, 5.0_r, "", "101"},
        {8, 8.0_r, "", "10"},
        {16, 255.0_r, "_", "FF_"},
        {16, 0.0_r, "_", "0_"},
        {16, -0.5_r, "", "0"},
        {16, kTwo64 - 1.0_r, "", "FFFFFFFFFFFFFFFF"},
        {16, -kTwo64, "", "0"},
        {8, kTwo64 - 1.0_r, "", "1777777777777777777777"},
        {2, kTwo64 - 1.0_r, "_", "1111111111111111111111111111111111111111111111111111111111111111_"},
        {16, 0xABCDEF0123ULL, "", "ABCDEF0123"},
    };
    for (const IntegerCase& c : cases) {
        UseBase(c.base);
        EXPECT_EQ(Format(c.value, 0, 1, c.suffix), c.expected) << (c.value).ToDouble();
    }
}

TEST_F(DisplayTextTest, IntegerOverflowLimits)
{
    UseBase(16);
    EXPECT_TRUE(Overflows(kTwo64));
    EXPECT_TRUE(Overflows(-kTwo64 - 4096.0_r));
    EXPECT_TRUE(Overflows(NAN));
    EXPECT_FALSE(Overflows(kTwo64 - 1.0_r));
    EXPECT_FALSE(Overflows(-kTwo64));
    UseBase(2);
    EXPECT_TRUE(Overflows(1e20_r));
}

TEST(CvtNumberToString, OddBasesNeitherHangNorLeaveTheDigits)
{
    char out[kCalcTextSize];
    EXPECT_EQ(CALC_CVTNUMBERTOSTRING(out, 5.0_r, 0, ""), 3);  // as base 2
    EXPECT_STREQ(out, "101");
    CALC_CVTNUMBERTOSTRING(out, 5.0_r, 1, "");
    EXPECT_STREQ(out, "101");
    CALC_CVTNUMBERTOSTRING(out, 255.0_r, 300, "");  // as base 16
    EXPECT_STREQ(out, "FF");
    CALC_CVTNUMBERTOSTRING(out, 7.0_r, 3, "");
    EXPECT_STREQ(out, "21");
    // Far outside the 64-bit range: at most 64 digits.
    EXPECT_LE(CALC_CVTNUMBERTOSTRING(out, 1e4000_r, 2, "_"), 65);
    EXPECT_LE(CALC_CVTNUMBERTOSTRING(out, INFINITY, 2, ""), 64);
}

struct MillierCase {
    const char* text;
    const char* expected;
};

TEST(InsertMillierSign, GroupsIntegerDigitsAndCutsTheExponent)
{
    // Groups are counted leftwards from the point, or from the last integer digit if there is
    // none; decimals and exponent digits are not grouped. Text that already has separators stays
    // as it is, so a second pass does no harm. Cutting the exponent shortens the text by one, and
    // the blanks or suffix behind it move up.
    const MillierCase cases[] = {
        {"+1234_", "+1,234_"},
        {"+123", "+123"},
        {"+1234567.5", "+1,234,567.5"},
        {"+1000000000000.0000", "+1,000,000,000,000.0000"},
        {"-0.5", "-0.5"},
        {" 0._", " 0._"},
        {"+1.0000E+015", "+1.0000E+15"},
        {"+1.5E-007", "+1.5E-07"},
        {"+1.0000E+100", "+1.0000E+100"},
        {"+1E+015     ", "+1E+15     "},
        {"+1,234", "+1,234"},  // already grouped
        {"+12345  _", "+12,345  _"},
        {"", ""},
    };
    for (const MillierCase& c : cases) {
        char text[kCalcTextSize];
        // The text grows in place, so it needs a full-size buffer and not one cut to its length.
        std::strcpy(text, c.text);
        // The function returns its own argument, which lets callers pass the call on as the text.
        EXPECT_EQ(CALC_INSERTMILLIERSIGN(text), text);
        EXPECT_STREQ(text, c.expected) << c.text;
    }
}

TEST(InsertMillierSign, StaysInsideTheDisplayText)
{
    char text[kCalcTextSize];
    text[0] = '+';
    // Fills the buffer to the last byte: a sign, 218 digits and the terminator. The separators
    // then have no room, and digits must fall off the end while the length stays at 219.
    std::memset(text + 1, '9', kCalcTextSize - 2);
    text[kCalcTextSize - 1] = '\0';
    CALC_INSERTMILLIERSIGN(text);
    EXPECT_EQ(std::strlen(text), kCalcTextSize - 1);
    // 218 is 72 groups of three and two digits over.
    EXPECT_EQ(std::string(text, 7), "+99,999");  // 218 digits: a first group of two
}

struct CellCase {
    const char* text;
    const char* cells;
    std::string marks;  // "x:sign" for each sign, in order
};

TEST(LayoutDecimalCells, SignsTakeNoCellAndLandInTheCellBefore)
{
    const CellCase cases[] = {
        {"+1,234.50", " 123450", "12:, 51:."},
        {"+1.0000E+15", " 10000E15", "12:."},
        {"+123_", " 123_", ""},
        {"-0.5", "-05", "12:."},
        {" 0._", " 0_", "12:."},
        {"+1,234", " 1234", "12:,"},
        {"-1,234,567", "-1234567", "12:, 51:,"},
    };
    for (const CellCase& c : cases) {
        CalcDecimalCells layout;
        CALC_LayoutDecimalCells(c.text, &layout);
        EXPECT_STREQ(layout.cells, c.cells) << c.text;
        std::string marks;
        // Appended piece by piece: "x" + std::to_string trips GCC 12's -Wrestrict.
        for (int i = 0; i < layout.markCount; ++i) {
            if (i) marks += ' ';
            marks += std::to_string(layout.marks[i].x);
            marks += ':';
            marks += layout.marks[i].sign;
        }
        EXPECT_EQ(marks, c.marks) << c.text;
    }
}

struct PageCase {
    const char* text;
    WORD page;
    WORD shown, lastPage;
    int start, count, x, pageDigit;
};

TEST(LayoutIntegerPage, EightCharactersAPageEndingAt155)
{
    // Page 0 holds the rightmost eight characters and higher pages go left, so of "123456789" page
    // 1 shows just the leading 1. The x is 155 less 13 per character: three give 116, one gives
    // 142. The cursor counts as a character. A pageDigit of -1 means that there is a single page
    // and no number to show for it.
    const PageCase cases[] = {
        {"FFFFFFFFFFFFFFFE", 0, 0, 1, 8, 8, 51, 0},
        {"FFFFFFFFFFFFFFFE", 1, 1, 1, 0, 8, 51, 1},
        {"FFFFFFFFFFFFFFFE", 2, 0, 1, 8, 8, 51, 0},  // past the last page: page 0
        {"FF_", 0, 0, 0, 0, 3, 116, -1},
        {"12345678", 0, 0, 0, 0, 8, 51, -1},
        {"123456789", 0, 0, 1, 1, 8, 51, 0},
        {"123456789", 1, 1, 1, 0, 1, 142, 1},
        {"", 0, 0, 0, 0, 0, 155, -1},
    };
    for (const PageCase& c : cases) {
        const CalcIntegerPage p = CALC_LayoutIntegerPage(c.text, c.page);
        EXPECT_EQ(p.page, c.shown) << c.text << " page " << c.page;
        EXPECT_EQ(p.lastPage, c.lastPage) << c.text;
        EXPECT_EQ(p.start, c.start) << c.text << " page " << c.page;
        EXPECT_EQ(p.count, c.count) << c.text << " page " << c.page;
        EXPECT_EQ(p.x, c.x) << c.text << " page " << c.page;
        EXPECT_EQ(p.pageDigit, c.pageDigit) << c.text << " page " << c.page;
    }
}

// Settings from a file can hold anything: the text stays inside its 220 bytes.
TEST_F(DisplayTextTest, ExtremeSettingsStayInsideTheText)
{
    struct Extreme {
        Real value;
        WORD width, decimals, maxEntier;
        const char* suffix;
    };
    const Extreme cases[] = {
        {1e12_r, 0, 200, 12, ""},       // wFix 200
        {1e12_r, 0, 65535, 12, "_"},    // wFix 65535
        {1.0_r / 3.0_r, 65535, 0, 12, "_"},  // an entry width beyond the text
        {1e15_r, 0, 0, 0, ""},          // wMaxEntier 0
        {1e15_r, 0, 0, 65535, "_"},     // wMaxEntier 65535
        {1.0_r / 3.0_r * 1e20_r, 0, 0, 65535, ""},
        {1e-300_r, 65535, 9, 65535, "_"},
    };
    for (const Extreme& c : cases) {
        ProfileValue.wMaxEntier = c.maxEntier;
        const std::string text = Format(c.value, c.width, c.decimals, c.suffix);
        EXPECT_LT(text.size(), kCalcTextSize) << (c.value).ToDouble();
        EXPECT_TRUE(text[0] == '+') << text;
    }
    // wFix 200 shows what fits.
    ProfileValue.wMaxEntier = 12;
    EXPECT_EQ(Format(1e12_r, 0, 200), "+1.0000000E+12");
    EXPECT_EQ(Format(1.5_r, 0, 200), "+1.50000000000");
    // wMaxEntier 0: the field is as wide as the decimals, here none.
    ProfileValue.wMaxEntier = 0;
    EXPECT_EQ(Format(1e15_r, 0, 0), "+1E+15");
    EXPECT_EQ(Format(1e15_r, 0, 4), "+1.0000E+15");
}

}  // namespace
