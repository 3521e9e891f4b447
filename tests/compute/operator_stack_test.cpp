// The operator stack through the compute window's messages: precedence,
// replaced operators, equals, parentheses, errors, limits and the tests.
#include <cmath>
#include <limits>

#include "compute/compute_state.h"
#include "compute_harness.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace compute_test {
namespace {

struct Sequence {
    const char* keys;
    Real shown;
    const char* reports;  // reports to the key master other than 222
};

class Expression : public ComputeTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(Expression, Evaluates)
{
    const Sequence& s = GetParam();
    EXPECT_EQ(Keys(s.keys), s.shown) << s.keys;
    EXPECT_EQ(Reports(), s.reports) << s.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Expression,
    ::testing::Values(
        Sequence{"2 + 3 * 4 =", 14, ""},
        Sequence{"2 * 3 +", 6, ""},  // the reduction shows at once
        Sequence{"2 * 3 + 4 =", 10, ""},
        Sequence{"2 pow 3 pow 2 =", 64, ""},  // equal priorities go left to right
        Sequence{"2 + * 3 =", 6, ""},         // the second operator replaces the first
        Sequence{"2 * + 3 * 4 =", 14, ""},
        Sequence{"2 + 3 = + 1 =", 6, ""},  // an operator continues with the result
        Sequence{"2 + 3 = 7 + 1 =", 8, ""},  // a number starts a new expression
        Sequence{"( 2 + 3 ) * 4 =", 20, ""},
        Sequence{"2 * ( 3 + 4 ) =", 14, ""},
        Sequence{"2 * ( 3 + ( 1 + 1 ) * 2 ) =", 14, ""},
        Sequence{"10 - 4 - 3 =", 3, ""},
        // A reduction goes on down the stack while the priority allows it.
        Sequence{"10 - 2 * 3 -", 4, ""},
        Sequence{"10 - 2 * 3 - 1 =", 3, ""},
        // So does the replacement of an operator.
        Sequence{"10 - 2 * +", 8, ""},
        Sequence{"10 - 2 * + 1 =", 9, ""},
        Sequence{"1 / 0 =", 0, "214"},
        Sequence{"7 / -0 =", -0.0_r, "214"},
        // The division stays pending: a new number and = retry it.
        Sequence{"1 / 0 = 4 =", 0.25_r, "214"},
        // Without a new number = retries with the number shown.
        Sequence{"1 / 0 = =", 0, "214 214"},
        Sequence{"2 pow 1024 =", 1024, "218"},  // refused before computing
        Sequence{"10 pow 400 =", 400, "218"},
        Sequence{"2 pow 1023 =", 1023, "218"},  // 8.99E307 is above the bound
        Sequence{"0 pow -1 =", -1, "218"},      // the pole is an infinite power
        Sequence{"-8 pow 0.5 =", 0.5_r, "214"},
        Sequence{"-2 pow 3 =", -8, ""},
        Sequence{"2 pow -5000 =", qkt::Ldexp(1.0_r, -5000), ""},  // no bound on the negative side
        Sequence{"2 pow 10 =", 1024, ""},
        Sequence{"-7 mod 2 =", -1, ""},
        Sequence{"7 mod -2 =", 1, ""},
        Sequence{"7.5 mod 2 =", 1.5_r, ""},
        Sequence{"7 mod 0 =", 0, "214"},
        Sequence{"5 and 3 =", 1, ""},
        Sequence{"5 or 3 =", 7, ""},
        Sequence{"5 xor 3 =", 6, ""},
        Sequence{"-1 and 255 + 1 =", 256, ""},
        // A parenthesis around a single number is taken as its right value
        // and stays open; the operators outside reduce: 21, not 17.
        Sequence{"2 + ( 5 ) * 3 =", 21, ""},
        // = on an empty stack ends no expression, so + then replaces it.
        Sequence{"5 = + 3 =", 3, ""}));

// Power results that need a tolerance.
TEST_F(ComputeTest, LargePowersWithinTheBounds)
{
    Real r = Keys("10 pow 306 =");
    EXPECT_EQ(Reports(), "");
    EXPECT_NEAR((r / 1e306_r).ToDouble(), 1.0, 1e-17);
    r = Keys("-10 pow 999 =");
    EXPECT_EQ(Reports(), "");
    EXPECT_LT(r, 0.0_r);
    EXPECT_NEAR((r / -1e999_r).ToDouble(), 1.0, 1e-17);
}

TEST_F(ComputeTest, ParenthesesCloseAndCount)
{
    Keys("2 * ( 3 + 4");
    EXPECT_EQ(CALC_InspectCompute().parenLevel, 1u);
    EXPECT_EQ(Keys(")"), 7);
    EXPECT_EQ(CALC_InspectCompute().parenLevel, 0u);
    EXPECT_EQ(Keys("="), 14);
    // A parenthesis at the start of an expression is ignored and not counted.
    SendMessage(h_CALCWndCompute, kMsgResetStack, 1, 0);
    Keys("(");
    EXPECT_EQ(CALC_InspectCompute().parenLevel, 0u);
    EXPECT_EQ(CALC_InspectCompute().stackLevel, 0u);
    // One around a single number is consumed without closing.
    Keys("2 + ( 5 ) * 3 =");
    EXPECT_EQ(CALC_InspectCompute().parenLevel, 1u);
}

TEST_F(ComputeTest, EqualsLeavesTheResultAsLeftOperand)
{
    Keys("2 + 3 =");
    ComputeView v = CALC_InspectCompute();
    EXPECT_EQ(v.stackLevel, 1u);
    EXPECT_TRUE(v.equalDone);
    Keys("5 =");  // = on an empty stack
    v = CALC_InspectCompute();
    EXPECT_EQ(v.stackLevel, 0u);
    EXPECT_FALSE(v.equalDone);
}

TEST_F(ComputeTest, AcceptedCalculationsAreAnnounced)
{
    Keys("5 =");
    EXPECT_EQ(AllReports(), "");  // nothing pending, nothing sent
    Keys("2 + 3 =");
    EXPECT_EQ(AllReports(), "222 222");
    ClearReports();
    Keys("chs");
    EXPECT_EQ(AllReports(), "222");  // every unary request
}

TEST_F(ComputeTest, TwentyFirstPendingOperandIsRefused)
{
    // Each "( 1 +" leaves two more entries pending.
    std::string keys = "1 +";
    for (int i = 0; i < 9; ++i) keys += " ( 1 +";
    Keys(keys);
    EXPECT_EQ(CALC_InspectCompute().stackLevel, 19u);
    Keys("(");
    EXPECT_EQ(CALC_InspectCompute().stackLevel, 20u);
    EXPECT_EQ(Reports(), "");
    Keys("1 +");
    EXPECT_EQ(Reports(), "219");
    EXPECT_EQ(CALC_InspectCompute().stackLevel, 20u);
    EXPECT_EQ(i_errno, 0);
    // An open parenthesis at the top is refused but counted.
    const unsigned parens = CALC_InspectCompute().parenLevel;
    ClearReports();
    Keys("(");
    EXPECT_EQ(Reports(), "219");
    EXPECT_EQ(CALC_InspectCompute().parenLevel, parens + 1);
    EXPECT_EQ(CALC_InspectCompute().stackLevel, 20u);
}

TEST_F(ComputeTest, TwelfthOpenParenthesisIsRefused)
{
    Keys("1 + ( ( ( ( ( ( ( ( ( ( (");
    ComputeView v = CALC_InspectCompute();
    EXPECT_EQ(v.parenLevel, 11u);
    EXPECT_EQ(v.stackLevel, 12u);
    EXPECT_EQ(Reports(), "");
    Keys("(");
    EXPECT_EQ(Reports(), "219");
    v = CALC_InspectCompute();
    EXPECT_EQ(v.parenLevel, 11u);
    EXPECT_EQ(v.stackLevel, 12u);
}

TEST_F(ComputeTest, UnknownPendingOperatorBeepsAndKeepsTheLeftValue)
{
    New();
    current_ = 2;
    current_ = Ask(kMsgTwoOp, 99, current_, 3);
    New();
    EXPECT_EQ(Ask(kMsgTwoOp, 4, 3, 0), 2);
    EXPECT_EQ(backend_.beeps.size(), 1u);
    EXPECT_EQ(Reports(), "");
}

TEST_F(ComputeTest, ResetEmptiesTheStackOnly)
{
    Keys("1 / 0 =");
    SendMessage(h_CALCWndCompute, kMsgResetStack, 1, 0);
    const ComputeView v = CALC_InspectCompute();
    EXPECT_EQ(v.stackLevel, 0u);
    EXPECT_EQ(v.parenLevel, 0u);
    EXPECT_EQ(v.dInputValue, 0.0_r);
    EXPECT_FALSE(v.inputSet);
    EXPECT_FALSE(v.newOperand);  // kept
    EXPECT_EQ(i_errno, 1);       // kept
    EXPECT_EQ(Keys("4 ="), 4);   // nothing pending any more
}

TEST_F(ComputeTest, ModuleResetRestoresTheStart)
{
    Keys("2 + 3 = 1 + ( 4 *");
    CALC_ResetComputeModule();
    const ComputeView v = CALC_InspectCompute();
    EXPECT_EQ(v.stackLevel, 0u);
    EXPECT_EQ(v.parenLevel, 0u);
    EXPECT_TRUE(v.newOperand);
    EXPECT_FALSE(v.equalDone);
    EXPECT_FALSE(v.inputSet);
    EXPECT_EQ(v.dInputValue, 0.0_r);
    for (const tagOPERENTRY& e : OperStack) {
        EXPECT_EQ(e.dValue, 0.0_r);
        EXPECT_EQ(e.wOperator, 0);
        EXPECT_EQ(e.wPriority, 0);
    }
}

TEST_F(ComputeTest, ZeroTest)
{
    const Real values[] = {0.0_r, -0.0_r, 5.0_r, -1e-4000_r};
    const LRESULT expected[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        Real v = values[i];
        EXPECT_EQ(SendMessage(h_CALCWndCompute, kMsgComputeTestZero, 0, reinterpret_cast<LPARAM>(&v)), expected[i]) << v;
    }
    EXPECT_EQ(SendMessage(h_CALCWndCompute, kMsgComputeTestZero, 0, 0), 0);
}

TEST_F(ComputeTest, CompareTestAgainstThePendingOperand)
{
    auto compare = [&](Real v) {
        return SendMessage(h_CALCWndCompute, kMsgComputeTestLessEqual, 0, reinterpret_cast<LPARAM>(&v));
    };
    // Empty stack: against the INPUT register, 0 after a reset.
    EXPECT_EQ(compare(0.0_r), 1);
    EXPECT_EQ(compare(-1.0_r), 0);
    Keys("2 +");
    EXPECT_EQ(compare(2.0_r), 1);  // equal
    EXPECT_EQ(compare(1.5_r), 0);
    EXPECT_EQ(compare(3.0_r), 1);
    EXPECT_EQ(SendMessage(h_CALCWndCompute, kMsgComputeTestLessEqual, 0, 0), 0);
}

TEST_F(ComputeTest, AngleUnit)
{
    struct {
        WPARAM code;
        Real factor;
    } const cases[] = {{kCodeRad, 1.0_r}, {kCodeDeg, 0.0174532925199_r}, {kCodeGrd, 0.015707963268_r}};
    for (const auto& c : cases) {
        SendMessage(h_CALCWndCompute, kMsgAngle, c.code, 0);
        EXPECT_EQ(ProfileValue.dAngleUnit, c.factor) << c.code;
    }
    for (WPARAM other : {WPARAM{kCodeNone}, WPARAM{kCodeDeg - 1}, WPARAM{kCodeGrd + 1}, WPARAM{kCodeDeg + 65536}}) {
        SendMessage(h_CALCWndCompute, kMsgAngle, other, 0);
        EXPECT_EQ(ProfileValue.dAngleUnit, 0.015707963268_r) << other;
    }
}

TEST_F(ComputeTest, RequestsWithoutAUsableBlockDoNothing)
{
    Keys("2 +");
    const HGLOBAL small = GlobalAlloc(GHND, 4);
    const HGLOBAL freed = GlobalAlloc(GHND, sizeof(tagCOMPUTEREQ));
    GlobalFree(freed);
    for (LPARAM lParam : {LPARAM{0}, MAKELPARAM(static_cast<WORD>(small), 0), MAKELPARAM(static_cast<WORD>(freed), 0),
                          LPARAM{0xFFFF}}) {
        New();
        SendMessage(h_CALCWndCompute, kMsgTwoOp, 4, lParam);
        SendMessage(h_CALCWndCompute, kMsgOneOp, 31, lParam);
    }
    EXPECT_EQ(CALC_InspectCompute().stackLevel, 1u);
    EXPECT_EQ(AllReports(), "222");
    EXPECT_EQ(Keys("3 ="), 5);
    GlobalFree(small);
}

TEST_F(ComputeTest, UnaryCodeZeroAnswersTheNumber)
{
    Keys("2 +");
    New();
    current_ = Ask(kMsgOneOp, 0, 7.25_r, 0);
    EXPECT_EQ(current_, 7.25_r);
    EXPECT_EQ(OperStack[1].dValue, 7.25_r);  // stored in the current entry
    EXPECT_EQ(Keys("="), 9.25_r);
}

TEST_F(ComputeTest, CreationFailsWithoutItsClass)
{
    // A second registration of the class fails: the error box, no window.
    h_CALCWndCompute = 0;
    CALC_INITCOMPUTE(master_);
    EXPECT_EQ(h_CALCWndCompute, 0u);
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].caption, "Warning or Error KT Calc");
    EXPECT_EQ(backend_.boxes[0].text, "00054\nCALCCOMP");
}

}  // namespace
}  // namespace compute_test
