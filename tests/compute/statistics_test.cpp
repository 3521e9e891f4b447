// The INPUT register and the statistics sums in R4..R9, with the INPT key
// that two-result operations press on the key master.
#include <cmath>

#include "compute_harness.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace compute_test {
namespace {

// Enters data as key strings and checks the sums in R4 to R9, the number shown and the INPUT
// register. A number followed by s+ counts as x with y = 0; after inpt, the INPUT register
// supplies x and the number shown is y. Functions with two results show one and leave the other in
// INPUT, where swap fetches it. Each test builds on the sums its earlier keys left, so the order
// of the keys matters.
Real R(int n) { return ProfileValue.dMemory[n]; }

class Statistics : public ComputeTest {
protected:
    void SetUp() override
    {
        ComputeTest::SetUp();
        // Sums are added to whatever the registers hold, so each test has to start from zeros.
        for (Real& r : ProfileValue.dMemory) r = 0.0_r;
    }
    void ExpectSums(Real n, Real sx, Real sy, Real sxx, Real syy, Real sxy)
    {
        EXPECT_EQ(R(4), n);
        EXPECT_EQ(R(5), sx);
        EXPECT_EQ(R(6), sy);
        EXPECT_EQ(R(7), sxx);
        EXPECT_EQ(R(8), syy);
        EXPECT_EQ(R(9), sxy);
    }
    Real Input() const { return CALC_InspectCompute().dInputValue; }
};

TEST_F(Statistics, OneVariable)
{
    EXPECT_EQ(Keys("2 s+"), 1);
    EXPECT_EQ(Keys("4 s+"), 2);
    EXPECT_EQ(Keys("9 s+"), 3);
    ExpectSums(3, 15, 0, 101, 0, 0);
    EXPECT_EQ(Keys("mean"), 5);
    EXPECT_EQ(Input(), 0.0_r);  // ȳ
    // The number shown is the deviation of y, 0 here. That of x is the square root of (101 - 15 *
    // 15 / 3) / 2 = 13.
    EXPECT_EQ(Keys("sdev"), 0);
    EXPECT_NEAR(Input().ToDouble(), std::sqrt(13.0), 1e-15);  // Sx waits for SWAP
    EXPECT_NEAR(Keys("swap").ToDouble(), std::sqrt(13.0), 1e-15);
    EXPECT_EQ(Reports(), "");
}

TEST_F(Statistics, PairsAndTheLine)
{
    Keys("1 inpt 2 s+ 2 inpt 4 s+ 3 inpt 6 s+");
    ExpectSums(3, 6, 12, 14, 56, 28);
    // The slope is (3 * 28 - 6 * 12) / (3 * 14 - 6 * 6) = 12 / 6 = 2, and the intercept (12 - 2 *
    // 6) / 3 = 0 goes to INPUT.
    EXPECT_EQ(Keys("mb"), 2);
    EXPECT_EQ(Input(), 0.0_r);
    EXPECT_EQ(Keys("5 yhat"), 10);
    EXPECT_EQ(Input(), 1.0_r);  // r
    EXPECT_EQ(Keys("8 xhat"), 4);
    EXPECT_NEAR(Keys("xw").ToDouble(), 28.0 / 12.0, 1e-15);
    EXPECT_EQ(Reports(), "");
}

TEST_F(Statistics, SigmaMinusUndoesSigmaPlus)
{
    Keys("1.5 inpt 2.25 s+ 3 inpt 5 s+");
    const tagPROFILE before = ProfileValue;
    Keys("7 inpt 0.5 s+ 7 inpt 0.5 s-");
    // Exact equality is possible because these values and their products are binary fractions, so
    // adding and subtracting them loses nothing.
    for (int n = 4; n <= 9; ++n) EXPECT_EQ(R(n), before.dMemory[n]) << n;
}

TEST_F(Statistics, SigmaPlusEvaluatesThePendingExpression)
{
    // The pending sum is finished first, so 5 is entered as x and the display shows the count 1.
    EXPECT_EQ(Keys("2 + 3 s+"), 1);
    EXPECT_EQ(R(5), 5);
    EXPECT_EQ(CALC_InspectCompute().stackLevel, 1u);
}

TEST_F(Statistics, ClearSums)
{
    Keys("4 s+ 5 s+");
    ProfileValue.dMemory[3] = 33;
    EXPECT_EQ(Keys("cls"), 0);
    ExpectSums(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(R(3), 33);
}

struct StatError {
    const char* prepare;
    const char* key;
};

class StatisticsError : public Statistics, public ::testing::WithParamInterface<StatError> {};

TEST_P(StatisticsError, ChangesNothing)
{
    const StatError& e = GetParam();
    Keys(e.prepare);
    ClearReports();
    const tagPROFILE before = ProfileValue;
    const Real input = Input();
    // The 7 is typed after the preparation, so an unchanged display can be told from a result or
    // an earlier count.
    Keys("7");
    EXPECT_EQ(Keys(e.key), 7) << e.prepare << " / " << e.key;
    EXPECT_EQ(Reports(), "215");
    EXPECT_EQ(i_errno, 1);
    EXPECT_EQ(Input(), input);
    for (int n = 4; n <= 9; ++n) EXPECT_EQ(R(n), before.dMemory[n]) << n;
}

// With "3 s+" the sum of y is 0, which leaves xw no divisor. For two points with x = 1 the slope's
// divisor is 2 * 2 - 2 * 2 = 0. Equal y values give a slope of 0, by which xhat would have to
// divide.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsError,
    ::testing::Values(StatError{"", "mean"}, StatError{"", "sdev"}, StatError{"", "xhat"}, StatError{"", "yhat"},
                      StatError{"", "mb"}, StatError{"3 s+", "xw"},
                      // One point has no sample deviation.
                      StatError{"3 s+", "sdev"},
                      // All x equal: no line.
                      StatError{"1 inpt 2 s+ 1 inpt 3 s+", "mb"}, StatError{"1 inpt 2 s+ 1 inpt 3 s+", "yhat"},
                      // A slope of 0.
                      StatError{"1 inpt 2 s+ 2 inpt 2 s+", "xhat"}));

TEST_F(Statistics, DeviationOfEqualValuesIsZero)
{
    // Rounding could leave a slightly negative sum of squares.
    Keys("0.1 s+ 0.1 s+ 0.1 s+");
    EXPECT_EQ(Keys("sdev"), 0.0_r);
    EXPECT_EQ(Input(), 0.0_r);
    EXPECT_EQ(i_errno, 0);
}

TEST_F(Statistics, PercentChange)
{
    EXPECT_NEAR(Keys("50 inpt 60 %chg").ToDouble(), 20.0, 1e-15);
    // The reset also empties INPUT. The next result is then -100, the change from 60 to 0, while a
    // 0 loaded with inpt is taken as the base and gives a division by zero. The flag decides, not
    // the value.
    SendMessage(h_CALCWndCompute, kMsgResetStack, 1, 0);
    EXPECT_EQ(Keys("60 %chg"), -100);
    EXPECT_EQ(Reports(), "");
    EXPECT_EQ(Keys("0 inpt 5 %chg"), 5);
    EXPECT_EQ(Reports(), "214");
}

TEST_F(Statistics, SwapWithTheInputRegister)
{
    Keys("7 inpt");
    EXPECT_EQ(Keys("3 swap"), 7);
    EXPECT_EQ(Input(), 3);
    EXPECT_TRUE(CALC_InspectCompute().inputSet);
}

TEST_F(Statistics, SwapWithThePendingOperand)
{
    // With an operator pending, swap exchanges the two operands: 2 - 3 becomes 3 - 2, so 2 is
    // shown and = gives 1.
    EXPECT_EQ(Keys("2 - 3 swap"), 2);
    EXPECT_EQ(Keys("="), 1);
}

TEST_F(Statistics, IgnoredInptKeyStillLoadsTheRegisterWithItsFlag)
{
    // While a program runs the key master ignores the INPT key; the second
    // result is loaded all the same, and what follows treats it as loaded.
    answerInpt_ = false;
    Keys("1 s+ 3 s+");
    EXPECT_EQ(Keys("mean"), 2);
    EXPECT_EQ(Input(), 0.0_r);
    EXPECT_TRUE(CALC_InspectCompute().inputSet);
    // The swap puts 5 into INPUT, so s+ adds the pair (5, 3): the sum of x is 1 + 3 + 5 = 9 and
    // that of the products 5 * 3 = 15.
    Keys("5 swap 3 s+");
    ExpectSums(3, 9, 3, 35, 9, 15);
}

}  // namespace
}  // namespace compute_test
