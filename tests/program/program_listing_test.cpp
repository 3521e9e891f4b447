// The listing text of a program line, in all its forms.
#include <algorithm>
#include <cstring>

#include "program/program_fixture.h"

namespace program_test {
namespace {

// Turns table rows into program line records, has CALC_FormatPrgLine write each into a buffer of
// kPrgTextSize and compares the text exactly, spaces included. A last test takes the other way in,
// CALC_PRGFORMATLINE, which formats the line w_IdxCurPrgLine selects and so needs the program
// memory created first.
constexpr WORD kDigit = kMsgDigit, kBlack = kMsgBlack, kBlue = kMsgBlue, kYellow = kMsgYellow;

struct Case {
    const char* what;
    unsigned number;
    const char* label;  // copied into the whole 10-byte field when it is that long
    WORD msg1, code1, msg2, code2, msg3, code3;
    const char* text;
};

// Googletest finds this by argument lookup and names a failing row by its text instead of dumping
// its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ListingForms : public ::testing::TestWithParam<Case> {};

TEST_P(ListingForms, Text)
{
    const Case& c = GetParam();
    tagPRGLINE line{};
    line.dVersion = 1.0;
    // At most ten bytes are copied: "SIN" keeps the zeros behind it, while "ABCDEFGHIJ" fills the
    // field and leaves no NUL to stop at.
    std::memcpy(line.szLabel, c.label, std::min<std::size_t>(std::strlen(c.label), sizeof line.szLabel));
    line.wMsg1 = c.msg1;
    line.wCode1 = c.code1;
    line.wMsg2 = c.msg2;
    line.wCode2 = c.code2;
    line.wMsg3 = c.msg3;
    line.wCode3 = c.code3;
    char text[kPrgTextSize];
    CALC_FormatPrgLine(line, c.number, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.what;
}

// Arguments are shown in hexadecimal, so 12 gives C and 300 gives 12C. A second key counts as an
// operator only if a third follows: kCodeAdd is 5, so STO with + alone reads "STO  5". A second
// key that is no known operator shows as "?".
INSTANTIATE_TEST_SUITE_P(
    Lines, ListingForms,
    ::testing::Values(
        Case{"top line", 0, "", kBlue, kCodeProgramMode, 0, 0, 0, 0, "000     "},
        Case{"one key", 12, "SIN", kBlack, kCodeSin, 0, 0, 0, 0, "012  SIN"},
        Case{"digit line", 13, "Nbr", kDigit, 7, 0, 0, 0, 0, "013  Nbr  7"},
        Case{"hexadecimal digit", 13, "Nbr", kDigit, 12, 0, 0, 0, 0, "013  Nbr  C"},
        Case{"STO 3", 14, "STO", kBlack, kCodeStore, kDigit, 3, 0, 0, "014  STO  3"},
        Case{"STO+ 3", 14, "STO", kBlack, kCodeStore, kBlack, kCodeAdd, kDigit, 3, "014  STO+ 3"},
        Case{"STO/ 9", 14, "STO", kBlack, kCodeStore, kBlack, kCodeDivide, kDigit, 9, "014  STO/ 9"},
        Case{"STO after + only", 14, "STO", kBlack, kCodeStore, kBlack, kCodeAdd, 0, 0, "014  STO  5"},
        Case{"LABL 10", 15, "LABL", kYellow, kCodeLabel, kDigit, 10, 0, 0, "015 LABL  A"},
        Case{"empty line", 16, "", 0, 0, 0, 0, 0, 0, "016-"},
        Case{"three digits past 99", 100, "SIN", kBlack, kCodeSin, 0, 0, 0, 0, "100  SIN"},
        Case{"the largest line", 501, "x=0?", kYellow, kCodeTestZero, 0, 0, 0, 0, "501 x=0?"},
        Case{"label without NUL", 17, "ABCDEFGHIJ", kBlack, kCodeSin, 0, 0, 0, 0, "017 ABCDEFGHIJ"},
        Case{"third key after no operator", 18, "STO", kBlack, kCodeStore, kBlack, kCodePower, kDigit, 3,
             "018  STO? 3"},
        Case{"a label 'Nbr' with an argument", 19, "Nbr", kDigit, 1, kDigit, 2, 0, 0, "019  Nbr  2"},
        Case{"a digit too large for one column", 20, "Nbr", kDigit, 300, 0, 0, 0, 0, "020  Nbr  12C"}));

TEST_F(ProgramMemoryTest, FormatsTheCurrentLine)
{
    CreateMemory();
    ASSERT_TRUE(CALC_INSERTLINE("LABL", kMsgYellow, kCodeLabel));
    // This is a copy, so the argument 15, shown as F, reaches the memory only through the write
    // below.
    tagPRGLINE line = Line(1);
    line.wMsg2 = kMsgDigit;
    line.wCode2 = 15;
    ASSERT_TRUE(CALC_WritePrgLine(1, &line));
    char text[kPrgTextSize];
    CALC_PRGFORMATLINE(text, sizeof text);
    EXPECT_STREQ(text, "001 LABL  F");
    w_IdxCurPrgLine = 0;
    CALC_PRGFORMATLINE(text, sizeof text);
    EXPECT_STREQ(text, "000     ");
    // A small buffer gets what fits.
    char small[5];
    // Five bytes hold four characters of "001 LABL  F" and the NUL.
    w_IdxCurPrgLine = 1;
    CALC_PRGFORMATLINE(small, sizeof small);
    EXPECT_STREQ(small, "001 ");
}

}  // namespace
}  // namespace program_test
