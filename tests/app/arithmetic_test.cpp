// Algebraic arithmetic end to end: keys on the face → display text and number.
#include "app/app_harness.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace qkt::test {
namespace {

struct Case {
    const char* keys;
    const char* display;
    Real number;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.keys; }

class Arithmetic : public ::testing::TestWithParam<Case> {};

TEST_P(Arithmetic, ShowsResult)
{
    const Case& c = GetParam();
    const KeysState s = RunScript(std::string("c ") + c.keys);
    EXPECT_EQ(s.display, c.display) << c.keys;
    EXPECT_EQ(s.number, c.number) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Arithmetic,
    ::testing::Values(
        Case{"2 + 3 * 4 =", "+14.0000", 14},
        Case{"2 * 3 +", "+6.0000", 6},                 // the reduction shows at once
        Case{"2 * 3 + 4 =", "+10.0000", 10},
        Case{"2 pow 3 pow 2 =", "+64.0000", 64},       // equal priorities go left to right
        Case{"2 + * 3 =", "+6.0000", 6},               // the second operator replaces the first
        Case{"( 2 + 3 ) * 4 =", "+20.0000", 20},
        Case{"2 * ( 3 + 4 ) =", "+14.0000", 14},
        Case{"2 + 3 = + 1 =", "+6.0000", 6},           // an operator continues with the result
        Case{"2 + 3 = 7 + 1 =", "+8.0000", 8},         // a new number starts a new expression
        Case{"1 / 4 =", "+0.2500", 0.25_r},
        Case{"1 2 3 4 . 5", "+1,234.5_", 1234.5_r},
        Case{"7 - 9 =", "-2.0000", -2},
        Case{"1 0 0 0 0 0 0 * 1 0 0 0 0 0 0 =", "+1.0000E+12", 1e12_r},  // 13 integer digits do not fit
        Case{"1 0 0 0 0 0 0 * 1 0 0 0 0 0 0 + 1 =", "+1.0000E+12", 1e12_r + 1},
        // A parenthesis around a single number stays open and the outer
        // operators reduce: 2 + ( 5 ) × 3 = gives 21.
        Case{"2 + ( 5 ) * 3 =", "+21.0000", 21},
        // = on an empty stack does not end the expression: 5 = + 3 = gives 3.
        Case{"5 = + 3 =", "+3.0000", 3},
        // After an error the next = takes what was keyed since.
        Case{"2 + 3 = 0 inv 4 + 1 =", "+5.0000", 5},
        Case{"2 + 3 = 0 inv 4 =", "+4.0000", 4},
        // ALL survives a visit to another base, as FIX n does.
        Case{"yellow ) blue 4 blue 5 1 / 8 =", "+0.125", 0.125_r},
        Case{"blue ( 2 blue 4 blue 5 1 / 4 =", "+0.25", 0.25_r}));

TEST(Arithmetic, DivisionByZeroKeepsTheDivisionPending)
{
    KeysState s = RunScript("c 1 / 0 =");
    EXPECT_EQ(s.display, " Error - Func");
    s = RunScript("c 1 / 0 = 4 =");
    EXPECT_EQ(s.display, "+0.2500");
    EXPECT_EQ(s.number, 0.25_r);
}

TEST(Arithmetic, EqualsKeepsTheLastResult)
{
    const KeysState s = RunScript("c 6 * 7 = c");
    EXPECT_EQ(s.last, 42);
    EXPECT_EQ(s.number, 0);
}

TEST(Arithmetic, TwentyFirstPendingOperandIsFull)
{
    // Rising priorities keep every operand pending: 3 entries, then 4 per group.
    std::string keys = "c 1 + 1 * 1 pow";
    for (int i = 0; i < 4; ++i) keys += " ( 1 + 1 * 1 pow";
    // Twenty operands wait now (the last one behind an open parenthesis).
    EXPECT_EQ(RunScript(keys + " (").display, "+1.0000");
    EXPECT_EQ(RunScript(keys + " ( 1 +").display, " Error - Full");
}

}  // namespace
}  // namespace qkt::test
