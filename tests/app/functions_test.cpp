// Scientific functions, registers, statistics and the power counters, end to
// end through the face keys.
#include <cmath>
#include <limits>

#include "app/app_harness.h"
#include "frame/calc_globals.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace qkt::test {
namespace {

// One key script and the state it must leave. An expected number of zero needs a tolerance of zero
// too, because the relative check divides by it.
struct Case {
    const char* keys;
    Real number;    // expected number
    Real relative;  // tolerance relative to it; 0: exact
    const char* display;   // expected display text, or nullptr
};

// GoogleTest finds this overload through the type's namespace and names a failing case by its
// keys.
void PrintTo(const Case& c, std::ostream* os) { *os << c.keys; }

class Functions : public ::testing::TestWithParam<Case> {};

// The leading c switches the calculator on, so the scripts in the table leave it out.
TEST_P(Functions, Compute)
{
    const Case& c = GetParam();
    const KeysState s = RunScript(std::string("c ") + c.keys);
    if (c.relative == 0) {
        EXPECT_EQ(s.number, c.number) << c.keys;
    } else {
        // The quotient is taken as a Real and only then narrowed to double: 1e-4800 itself would
        // narrow to zero, while its ratio to the expected value stays near 1. A wrong sign gives
        // -1 and fails.
        EXPECT_NEAR((s.number / c.number).ToDouble(), 1.0, (c.relative).ToDouble()) << c.keys;
    }
    if (c.display) {
        EXPECT_EQ(s.display, c.display) << c.keys;
    }
}

// Compared with the whole display text, so the leading and trailing blanks count.
constexpr const char* kFunc = " Error - Func";
constexpr const char* kOflo = " OFLO        ";

// The degree results carry the calculator's own rounded angle unit: cos 90 is 3.8965e-12 instead
// of zero, and tan 90 is its reciprocal, 2.566e11, instead of an error. After an Error - Func the
// number is still the operand, as with 2.5 yellow =. OFLO comes in two kinds: 10^1023 is computed
// and kept though it can't be shown, while 10^1024 is refused and leaves 1024. Percent depends on
// the pending operator: 200 + 5% adds 10 and gives 210, 200 * 5% gives 10.
INSTANTIATE_TEST_SUITE_P(
    Keys, Functions,
    ::testing::Values(
        Case{"3 0 sin", 0.4999999999988751_r, 1e-15_r, "+0.5000"},
        Case{"9 0 tan", 2.566e11_r, 1e-3_r, nullptr},
        Case{"9 0 cos", 3.8965e-12_r, 1e-4_r, "+0.0000"},
        Case{"1 blue sin", 90.000000000223_r, 1e-14_r, "+90.0000"},
        Case{"yellow tan 1 blue sin", 99.999999999675_r, 1e-14_r, nullptr},   // GRD
        Case{"yellow cos 1 blue sin", 1.57079632679489661923_r, 1e-18_r, nullptr},  // RAD
        Case{"2 sqrt", 1.41421356237309504880_r, 1e-18_r, "+1.4142"},
        Case{"1 exp", 2.71828182845904523536_r, 1e-18_r, nullptr},
        Case{"1 0 0 0 blue ln", 3, 1e-18_r, "+3.0000"},
        Case{"1 0 2 3 blue exp", 1e1023_r, 1e-15_r, kOflo},  // computed, too large to show
        Case{"1 0 2 4 blue exp", 1024, 0, kOflo},          // refused before computing
        Case{"1 7 0 yellow =", 7.257415615307998967e306_r, 1e-15_r, "+7.2574E+306"},
        Case{"1 7 1 yellow =", 171, 0, kOflo},
        Case{"2 . 5 yellow =", 2.5_r, 0, kFunc},
        Case{"0 yellow =", 1, 0, "+1.0000"},
        Case{"5 input 2 yellow 0", 10, 0, "+10.0000"},
        Case{"5 input 2 yellow .", 20, 0, "+20.0000"},
        Case{"5 input 6 yellow 0", 6, 0, kFunc},
        Case{"2 0 0 + 5 blue pow =", 210, 0, "+210.0000"},
        Case{"2 0 0 * 5 blue pow =", 10, 1e-18_r, "+10.0000"},
        Case{"5 blue pow", 0.05_r, 1e-18_r, "+0.0500"},
        Case{"blue ( 2 2 . 5 6 7 yellow 9", 2.56_r, 1e-18_r, "+2.56"},
        Case{"2 . 5 6 7 chs blue ( 2 yellow 9", -2.56_r, 1e-18_r, "-2.56"},
        // A typed decimal may be the real just below it: RND keeps the digit shown.
        Case{"blue ( 2 9 8 0 4 . 6 yellow 9", 9804.6_r, 1e-18_r, "+9,804.60"},
        Case{"blue ( 2 1 . 1 5 yellow 9", 1.15_r, 1e-18_r, "+1.15"},
        Case{"blue ( 2 1 . 1 5 chs yellow 9", -1.15_r, 1e-18_r, "-1.15"},
        Case{"blue ( 2 2 . 5 6 9 9 9 9 9 9 9 9 yellow 9", 2.56_r, 1e-18_r, "+2.56"},
        // Below the double range the exponent form keeps the real exponent.
        Case{"2 0 0 chs blue exp * 2 0 0 chs blue exp =", 1e-400_r, 1e-15_r, "+1.0000E-400"},
        Case{"2 0 0 chs blue exp * 2 0 0 chs blue exp = chs", -1e-400_r, 1e-15_r, "-1.0000E-400"},
        Case{"3 0 0 chs blue exp blue sqrt blue sqrt blue sqrt blue sqrt", 1e-4800_r, 1e-15_r, "+1.0000E-4800"},
        Case{"0 inv", 0, 0, kFunc},
        Case{"0 blue ln", 0, 0, kFunc},
        Case{"1 chs ln", -1, 0, kFunc},
        Case{"4 chs sqrt", -4, 0, kFunc},
        Case{"2 . 7 chs blue /", -2, 0, "-2.0000"},
        Case{"2 . 7 chs yellow /", -0.7_r, 1e-15_r, "-0.7000"},
        Case{"yellow rcl", 3.14159265359_r, 0, "+3.1416"},
        Case{"5 blue 3", -6, 0, "-6.0000"},
        Case{"4 blue -", 8, 0, "+8.0000"},
        Case{"8 yellow -", 4, 0, "+4.0000"},
        Case{"2 chs blue sqrt", 4, 0, "+4.0000"},
        Case{"7 blue 9", 7, 0, nullptr},
        Case{"7 chs blue 9", 7, 0, "+7.0000"},
        Case{"5 0 input 6 0 blue inv", 20, 1e-18_r, "+20.0000"},
        Case{"6 0 blue inv", -100, 0, "-100.0000"},
        Case{"0 input 5 blue inv", 5, 0, kFunc},
        Case{"7 input 3 blue input", 7, 0, "+7.0000"},
        Case{"2 - 3 blue input =", 1, 0, "+1.0000"}));

// Store arithmetic changes the register and not the number shown: 10 - 3 leaves 7 in register 2
// and 3 on the display. Registers outlive c, and a division by zero leaves the register at 5.
TEST(Registers, StoreArithmeticAndRecall)
{
    KeysState s = RunScript("c 1 0 sto 2 3 sto - 2");
    EXPECT_EQ(s.registers[2], 7);
    EXPECT_EQ(s.display, "+3.0000");
    s = RunScript("c 2 sto 1 4 sto / 1 c rcl 1");
    EXPECT_EQ(s.registers[1], 0.5_r);
    EXPECT_EQ(s.number, 0.5_r);
    s = RunScript("c 5 sto 1 0 sto / 1");
    EXPECT_EQ(s.registers[1], 5);
    EXPECT_EQ(s.display, kFunc);
    EXPECT_EQ(s.number, 0);
    s = RunScript("c 5 sto 3 4 sto 9 blue +");  // CLRG
    for (Real r : s.registers) EXPECT_EQ(r, 0);
}

// Blue 4 selects HEX, where the sqrt key serves as a letter digit. After STO it must give an error
// and write to no register.
TEST(Registers, HexLettersNameNoRegister)
{
    const KeysState s = RunScript("c blue 4 5 sto sqrt");
    EXPECT_EQ(s.display, kFunc);
    for (Real r : s.registers) EXPECT_EQ(r, 0);
}

// Register 4 holds the count, 5 the sum and 7 the sum of squares: 2 + 4 + 9 = 15 and 4 + 16 + 81 =
// 101. The mean is 15 / 3 = 5. The deviation divides by n - 1: 9 + 1 + 16 = 26, 26 / 2 = 13, and
// its root lands in the INPUT register.
TEST(Statistics, OneVariable)
{
    KeysState s = RunScript("c yellow + 2 sum 4 sum 9 sum");
    EXPECT_EQ(s.number, 3);
    EXPECT_EQ(s.registers[4], 3);
    EXPECT_EQ(s.registers[5], 15);
    EXPECT_EQ(s.registers[7], 101);
    EXPECT_EQ(s.registers[9], 0);
    s = RunScript("c yellow + 2 sum 4 sum 9 sum yellow exp");
    EXPECT_EQ(s.number, 5);
    EXPECT_EQ(s.input, 0);
    s = RunScript("c yellow + 2 sum 4 sum 9 sum yellow exp yellow ln");
    EXPECT_EQ(s.number, 0);
    EXPECT_NEAR((s.input).ToDouble(), std::sqrt(13.0), 1e-12);
}

// The value before INPUT is x and the one summed is y. The points lie on y = 2x, so the slope is
// 2, the intercept 0 and r 1; x = 5 predicts 10 and y = 8 predicts 4. The weighted mean is the sum
// of xy over the sum of y, 28 / 12 = 2.3333.
TEST(Statistics, TwoVariables)
{
    const std::string data = "c yellow + 1 input 2 sum 2 input 4 sum 3 input 6 sum";
    KeysState s = RunScript(data);
    // Registers 4 to 9 in order: n, sum of x, sum of y, sum of x squared, sum of y squared, sum of
    // xy.
    const Real sums[] = {3, 6, 12, 14, 56, 28};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.registers[4 + i], sums[i]) << i;
    s = RunScript(data + " yellow sum");  // m,b
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.input, 0);
    s = RunScript(data + " 5 yellow inv");  // ŷ,r
    EXPECT_EQ(s.number, 10);
    EXPECT_NEAR((s.input).ToDouble(), 1.0, 1e-15);
    s = RunScript(data + " 8 yellow pow");  // x̂,r
    EXPECT_EQ(s.number, 4);
    s = RunScript(data + " yellow sqrt");  // x̄w
    EXPECT_EQ(s.display, "+2.3333");
    // Σ− undoes Σ+.
    s = RunScript(data + " 3 input 6 blue sum");
    // What (1, 2) and (2, 4) alone give, for example 4 + 16 = 20 for y squared and 2 + 8 = 10 for
    // xy.
    const Real fewer[] = {2, 3, 6, 5, 20, 10};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.registers[4 + i], fewer[i]) << i;
}

// Each of these keys first completes the pending 1 / 0. When that fails, the key must stop there:
// no data point, and nothing moved to the INPUT register.
TEST(Statistics, AFailedPendingCalculationAddsNoData)
{
    for (const char* key : {"sum", "blue sum", "input", "blue inv"}) {
        const KeysState s = RunScript(std::string("c yellow + 1 / 0 ") + key);
        EXPECT_EQ(s.display, kFunc) << key;
        EXPECT_EQ(s.number, 0) << key;
        EXPECT_EQ(s.input, 0) << key;
        for (Real r : s.registers) EXPECT_EQ(r, 0) << key;
    }
}

// No point has been entered, so each statistic would divide by a zero count or sum; the error must
// leave the registers at zero.
TEST(Statistics, ErrorsChangeNothing)
{
    for (const char* key : {"yellow exp", "yellow ln", "yellow pow", "yellow inv", "yellow sum", "yellow sqrt"}) {
        const KeysState s = RunScript(std::string("c yellow + 5 ") + key);
        EXPECT_EQ(s.display, " Error - Stat") << key;
        for (Real r : s.registers) EXPECT_EQ(r, 0) << key;
    }
    // One point has no standard deviation.
    EXPECT_EQ(RunScript("c yellow + 5 sum yellow ln").display, " Error - Stat");
}

// Idle ticks are 15000 apart, so the seventeenth falls at 17 * 15000 = 255000, between the two
// waits.
TEST(Power, EconomySwitchesOffAtTheSeventeenthIdleTick)
{
    EXPECT_EQ(RunScript("c wait:254999").on, 1);
    EXPECT_EQ(RunScript("c wait:255001").on, 0);
    // A key restarts the count.
    EXPECT_EQ(RunScript("c wait:200000 5 wait:200000").on, 2);
    // The full 255000 has to pass again after the key, whatever had been counted before it.
    EXPECT_EQ(RunScript("c wait:200000 5 wait:255001").on, 0);
}

// With a charge of 1 the calculator survives the tick at 15000 and is off after the one at 30000.
// A key pressed then brings up a box.
TEST(Power, EmptyBattery)
{
    auto lowBattery = [] { ProfileValue.wPower = 1; };
    KeysState s = RunScript("c wait:15001", lowBattery);
    EXPECT_EQ(s.on, 1);
    s = RunScript("c wait:30001", lowBattery);
    EXPECT_EQ(s.on, 0);
    s = RunScript("c wait:30001 +", lowBattery);
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(s.boxes.empty());
    EXPECT_EQ(s.boxes.back().text, "Power of Quorvel Calc is Empty");
}

// The largest WORD turns counting off: over 6600 ticks pass, and neither the battery nor the
// economy limit of seventeen ticks ends the session.
TEST(Power, NoCountingNeverSwitchesOff)
{
    const KeysState s = RunScript("c wait:100000000", [] { ProfileValue.wPower = 65535; });
    EXPECT_EQ(s.on, 1);
}

// Only survival and a bounded display text are checked, because results computed from NaN or
// infinity have no useful expected value.
TEST(Functions, HostileNumbersFromSettingsNeverCrash)
{
    const Real values[] = {qkt::kRealIndefinite,
                                  qkt::kRealInfinity,
                                  -qkt::kRealInfinity, 1e4000_r, -0.0_r,
                                  Real::FromBits(0, 1)};
    for (Real v : values) {
        const KeysState s = RunScript(
            "c rcl 0 + rcl 1 = sin blue = rcl 2 sto * 3 rcl 3 blue 4 blue 5 rcl 0 sum yellow exp yellow ln "
            "yellow sum 5 sto + 0 rcl 0 blue sqrt yellow = wait:2000 c",
            [v] {
                // The same value goes into every register, the last number and the angle unit, so
                // recall, arithmetic, sin, base changes and statistics all meet it in one script.
                for (Real& r : ProfileValue.dMemory) r = v;
                ProfileValue.dLastNumber = v;
                ProfileValue.dAngleUnit = v;
            });
        EXPECT_TRUE(s.alive);
        EXPECT_LT(s.display.size(), 220u);
    }
}

}  // namespace
}  // namespace qkt::test
