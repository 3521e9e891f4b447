// The one-operand functions through unary requests: results in the angle
// units, the library and explicit checks, factorials and combinations,
// percent, RND and the parts of a number.
#include <cmath>
#include <cstring>

#include "compute/compute_state.h"
#include "compute_harness.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace compute_test {
namespace {

// Presses one-operand function keys and checks the number shown and the reports sent to the key
// master. Table rows set the angle unit first, then run their keys through the harness; further
// tests look at what stays behind in the INPUT register, the operand stack and the memory
// registers. A refused function leaves its operand on the display, so error rows expect the input
// again together with report 214 or 218.
struct Function {
    const char* keys;
    WPARAM angle;       // 184 DEG, 185 RAD, 186 GRD
    Real shown;
    const char* reports;
    double tolerance = 1e-17;  // relative
};

class UnaryFunction : public ComputeTest, public ::testing::WithParamInterface<Function> {};

TEST_P(UnaryFunction, Computes)
{
    const Function& f = GetParam();
    SendMessage(h_CALCWndCompute, kMsgAngle, f.angle, 0);
    const Real r = Keys(f.keys);
    // The comparison is relative, by the quotient, which an expected 0 does not allow.
    if (f.shown == 0.0_r)
        EXPECT_EQ(r, 0.0_r) << f.keys;
    else
        EXPECT_NEAR((r / f.shown).ToDouble(), 1.0, f.tolerance) << f.keys << " gave " << r;
    EXPECT_EQ(Reports(), f.reports) << f.keys;
}

constexpr WPARAM DEG = 184, RAD = 185, GRD = 186;

// After + the percent key takes 5 % of the left operand, 200 + 10 = 210; after * it gives the
// plain 0.05, so 200 * 0.05 = 10. For combinations n waits in INPUT and r is shown: 5 * 4 / 2 = 10
// for ncr, 20 for npr. The limit of 170 applies to the difference n - r: 200 and 2 are refused for
// 198, while 200 and 195 pass with 5. Factorials stop at 170 itself.
INSTANTIATE_TEST_SUITE_P(
    Keys, UnaryFunction,
    ::testing::Values(
        // The DEG factor has 12 digits, so the classic values are slightly off.
        Function{"30 sin", DEG, 0.4999999999988751_r, "", 1e-15},
        Function{"90 cos", DEG, 3.8966e-12_r, "", 1e-4},
        Function{"90 tan", DEG, 2.5663e11_r, "", 1e-4},
        Function{"1 asin", DEG, 90.000000000223_r, "", 1e-14},
        Function{"1 asin", GRD, 99.999999999675_r, "", 1e-14},
        Function{"1 asin", RAD, 1.5707963267948966192_r, ""},
        Function{"1 acos", RAD, 0.0_r, ""},
        Function{"1 atan", RAD, 0.78539816339744830962_r, ""},
        Function{"2 asin", DEG, 2, "214"},
        Function{"100 log", RAD, 2, ""},
        Function{"0 log", RAD, 0, "214"},
        Function{"-1 ln", RAD, -1, "214"},
        Function{"-4 sqrt", RAD, -4, "214"},
        Function{"2 sqrt", RAD, 1.4142135623730950488_r, ""},
        Function{"0 1/x", RAD, 0, "214"},
        Function{"-0 1/x", RAD, 0, "214"},
        Function{"4 1/x", RAD, 0.25_r, ""},
        Function{"1 exp", RAD, 2.7182818284590452354_r, ""},
        Function{"12000 exp", RAD, 12000, "214"},
        Function{"1024 10^x", RAD, 1024, "218"},
        Function{"1023 10^x", RAD, 1e1023_r, ""},
        Function{"-3 10^x", RAD, 0.001_r, ""},
        Function{"4 chs", RAD, -4, ""},
        Function{"3 x2", RAD, 9, ""},
        Function{"pi", RAD, 3.14159265359_r, ""},
        Function{"-2.7 ip", RAD, -2, ""},
        Function{"-2.7 fp", RAD, -2.7_r + 2.0_r, ""},
        Function{"-5 abs", RAD, 5, ""},
        Function{"5 not", RAD, -6, ""},
        Function{"1 lsh", RAD, 2, ""},
        Function{"-2 rsh", RAD, 9223372036854775807.0_r, ""},
        Function{"0 n!", RAD, 1, "221"},
        Function{"5 n!", RAD, 120, "221"},
        Function{"170 n!", RAD, 7.257415615307998967e306_r, "221"},
        Function{"171 n!", RAD, 171, "218"},
        Function{"2.5 n!", RAD, 2.5_r, "214"},
        Function{"-1 n!", RAD, -1, "214"},
        Function{"5 inpt 2 ncr", RAD, 10, "221"},
        Function{"5 inpt 2 npr", RAD, 20, "221"},
        Function{"5 inpt 6 ncr", RAD, 6, "214"},        // r > n
        Function{"200 inpt 2 ncr", RAD, 2, "214"},      // d above 170
        Function{"12 inpt 10 npr", RAD, 239500800, "221"},
        Function{"200 inpt 195 ncr", RAD, 2535650040.0_r, "221", 1e-15},  // n itself is not bounded
        Function{"2000 inpt 1999 ncr", RAD, 1999, "221 218"},  // 2000! has no finite value
        Function{"200 + 5 % =", RAD, 210, ""},
        Function{"200 * 5 % =", RAD, 10, ""},
        Function{"200 mod 5 % =", RAD, 0, ""},  // unchanged: 200 MOD 5
        Function{"5 %", RAD, 0.05_r, ""}));

TEST_F(ComputeTest, CombinationTruncatesTheInputRegister)
{
    Keys("5.7 inpt 2 ncr");
    EXPECT_EQ(Reports(), "214");
    EXPECT_EQ(current_, 2);
    // The fraction is cut off in the register itself before the request is refused, so INPUT holds
    // 5 and no longer 5.7.
    EXPECT_EQ(CALC_InspectCompute().dInputValue, 5.0_r);
}

TEST_F(ComputeTest, FailedFactorialLeavesTheTruncatedOperand)
{
    Keys("2 + 2.5 n!");
    EXPECT_EQ(current_, 2.5_r);
    // The pending 2 is in entry 0 and the operand in entry 1. The entry was truncated for the
    // whole-number check, while the display keeps 2.5.
    EXPECT_EQ(OperStack[1].dValue, 2.0_r);
}

TEST_F(ComputeTest, RoundTruncatesToTheFixDecimals)
{
    // Digits are cut off toward zero, not rounded: 2.567 with two decimals gives 2.56, and -2.567
    // gives -2.56. A count of 65535 must return the number as it is, although 10^65535 is beyond
    // the range of a Real.
    struct {
        Real x;
        WORD fix;
        Real result;
    } const cases[] = {{2.567_r, 2, 2.56_r}, {-2.567_r, 2, -2.56_r}, {3.0_r, 2, 3.0_r}, {2.567_r, 0, 2.0_r},
                       {0.123456789_r, 65535, 0.123456789_r}};  // more decimals than the number has
    for (const auto& c : cases) {
        fix_ = c.fix;
        current_ = c.x;
        EXPECT_NEAR(Keys("rnd").ToDouble(), (c.result).ToDouble(), 1e-15) << c.x << " FIX " << c.fix;
    }
    EXPECT_EQ(Reports(), "");
    // No case may leave the error flag set, not even the one with the huge decimal count.
    EXPECT_EQ(i_errno, 0);
}

TEST_F(ComputeTest, ClearRegisters)
{
    // Filling the registers with 1 to 10 makes any register that was not cleared visible. The
    // number shown is not affected.
    for (int n = 0; n < 10; ++n) ProfileValue.dMemory[n] = n + 1;
    EXPECT_EQ(Keys("7 clrg"), 7);
    for (Real r : ProfileValue.dMemory) EXPECT_EQ(r, 0.0_r);
}

TEST_F(ComputeTest, CodesWithoutAnOperationAnswerTheNumber)
{
    for (WPARAM code : {0, 36, 37, 42, 99, 65535}) {
        // Each request gets a fresh operand, so no code works on the answer to the one before.
        New();
        EXPECT_EQ(Ask(kMsgOneOp, code, 6.5_r, 0), 6.5_r) << code;
    }
    EXPECT_EQ(Reports(), "");
}

}  // namespace
}  // namespace compute_test
