// E, HYP, SCI, the hour and angle conversions and the polar coordinates, end
// to end through the face keys: results, errors, corner values.
#include <cmath>

#include "app/app_harness.h"
#include "protocol/key_table.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace qkt::test {
namespace {

constexpr const char* kFunc = " Error - Func";
constexpr const char* kOflo = " OFLO        ";
const Real kExact = 0.0_r;
const Real kClose = 1e-18_r;  // relative, a few units in the last place

struct Case {
    const char* keys;
    const char* display;
    Real number;
    Real tolerance;  // relative; kExact: the same extended real
    int beeps = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.keys; }

void ExpectNumber(Real got, Real want, Real tolerance, const char* keys)
{
    if (tolerance == kExact || want == 0.0_r) {
        EXPECT_EQ(got, want) << keys << ": " << (got).ToDouble();
    } else {
        EXPECT_NEAR((got / want).ToDouble(), 1.0, (tolerance).ToDouble()) << keys;
    }
}

class OneResult : public ::testing::TestWithParam<Case> {};

TEST_P(OneResult, Keys)
{
    const Case& c = GetParam();
    const KeysState s = RunScript(std::string("c ") + c.keys);
    EXPECT_EQ(s.display, c.display) << c.keys;
    ExpectNumber(s.number, c.number, c.tolerance, c.keys);
    EXPECT_EQ(s.beeps, c.beeps) << c.keys;
    EXPECT_TRUE(s.boxes.empty()) << c.keys << BoxTexts(s);
}

// E is blue +/-: the value is the extended real nearest to the decimal written.
INSTANTIATE_TEST_SUITE_P(
    Exponent, OneResult,
    ::testing::Values(Case{"6 . 0 2 blue chs 2 3", "+6.02E+23_", 6.02e23_r, kExact},
                      Case{"6 . 0 2 blue chs 2 3 =", "+6.0200E+23", 6.02e23_r, kExact},
                      Case{"1 . 5 blue chs chs 3", "+1.5E-3_", 1.5e-3_r, kExact},
                      Case{"1 . 5 blue chs 3 chs", "+1.5E-3_", 1.5e-3_r, kExact},
                      Case{"1 . 5 blue chs chs chs 3", "+1.5E+3_", 1500, kExact},
                      Case{"blue chs 5", "+1E+5_", 1e5_r, kExact},  // no mantissa: 1
                      Case{"blue chs 1 2 3 4", "+1E+123_", 1e123_r, kExact, 1},  // a fourth digit beeps
                      Case{"2 blue chs 0 5", "+2E+05_", 2e5_r, kExact},
                      Case{"2 blue chs 5 bksp", "+2E+_", 2, kExact},
                      Case{"2 blue chs chs 5 bksp bksp", "+2_", 2, kExact},  // the E goes last
                      Case{"2 blue chs 5 bksp bksp 3", "+23_", 23, kExact},
                      Case{"2 blue chs 5 . 1", "+2E+51_", 2e51_r, kExact},   // no point in the exponent
                      Case{"2 blue chs 5 blue chs", "+2E+5_", 2e5_r, kExact, 1},  // nor a second E
                      // Every mantissa digit stays beside the exponent: a key that would push one off beeps.
                      Case{"1 2 3 4 5 6 blue chs chs 1 2 3", "+123,456E-123_", 123456e-123_r, kExact},
                      Case{"1 2 3 4 5 6 7 blue chs chs 1 2 3", "+1,234,567E-12_", 1234567e-12_r, kExact, 1},
                      Case{"1 2 3 4 5 6 7 8 blue chs 9 9 chs", "+12,345,678E+99_", 12345678e99_r, kExact, 1},
                      Case{"1 2 3 4 5 6 7 8 9 0 blue chs 1", "+1,234,567,890E+_", 1234567890, kExact, 1},
                      Case{"1 2 3 4 5 6 7 8 9 0 1 blue chs", "+12,345,678,901_", 12345678901, kExact, 1},
                      Case{"1 2 3 4 5 6 7 8 9 0 1 2 3 blue chs 9 9", "+123,456,789,012_", 123456789012, kExact, 4},
                      Case{"1 2 3 4 5 6 7 8 9 . 1 2 chs blue chs", "-123,456,789.120", -123456789.12_r, kClose, 1},
                      Case{"2 blue chs 5 0 0 =", kOflo, 2e500_r, kExact},
                      Case{"1 . 2 5 blue chs 2 sto 1 rcl 1", "+125.0000", 125, kExact},
                      Case{"2 + blue chs 3 =", "+1,002.0000", 1002, kExact},
                      Case{"blue 4 blue chs", "0", 0, kExact, 1},  // decimal only
                      // E right after +/- of a typed number: a negative mantissa.
                      Case{"1 . 5 chs blue chs 3", "-1.5E+3_", -1500, kExact},
                      Case{"1 . 5 chs chs blue chs 3", "+1.5E+3_", 1500, kExact},
                      Case{"1 . 5 chs blue chs 3 chs", "-1.5E-3_", -1.5e-3_r, kExact},
                      Case{"2 + 1 . 5 chs blue chs 3 =", "-1,498.0000", -1498, kExact},
                      Case{"1 . 5 chs blue chs 3 bksp bksp", "-1.5000", -1.5_r, kExact},  // back to the signed number
                      Case{"1 . 5 chs blue chs bksp 2", "+2_", 2, kExact},
                      Case{"1 . 5 chs . blue chs 3", "+1E+3_", 1000, kExact},  // the point began a new number
                      Case{"1 . 5 chs = blue chs 3", "+1E+3_", 1000, kExact},
                      Case{"2 = chs blue chs 3", "+1E+3_", 1000, kExact}));  // a result is no typed number

// HYP is blue RCL; any key but a trigonometric one drops it.
INSTANTIATE_TEST_SUITE_P(
    Hyperbolic, OneResult,
    ::testing::Values(Case{"0 blue rcl sin", "+0.0000", 0, kExact}, Case{"0 blue rcl cos", "+1.0000", 1, kExact},
                      Case{"0 blue rcl tan", "+0.0000", 0, kExact},
                      Case{"1 blue rcl sin", "+1.1752", 1.1752011936438014568823818506_r, kClose},
                      Case{"1 blue rcl blue sin", "+0.8814", 0.88137358701954302523260932498_r, kClose},
                      Case{"2 blue rcl blue cos", "+1.3170", 1.31695789692481670862504634731_r, kClose},
                      Case{". 5 blue rcl blue tan", "+0.5493", 0.549306144334054845697622618461_r, kClose},
                      Case{"1 blue rcl blue cos", "+0.0000", 0, kExact},  // the edge of acosh
                      Case{". 5 blue rcl blue cos", kFunc, 0.5_r, kExact},
                      Case{"1 blue rcl blue tan", kFunc, 1, kExact},
                      Case{"1 chs blue rcl blue tan", kFunc, -1, kExact},
                      Case{"1 2 0 0 0 blue rcl cos", kFunc, 12000, kExact},  // beyond the extended range
                      Case{"1 0 0 0 blue rcl sin", kOflo, 9.85035557008523496944439676122e+433_r, kClose},
                      Case{"yellow cos 1 blue rcl sin", "+1.1752", 1.1752011936438014568823818506_r, kClose},
                      Case{"blue rcl 3 0 sin", "+0.5000", 0.4999999999988751_r, 1e-15_r},
                      Case{"3 0 blue rcl blue rcl sin", "+0.5000", 0.4999999999988751_r, 1e-15_r},
                      Case{"3 0 blue rcl yellow sin sin", "+0.5000", 0.4999999999988751_r, 1e-15_r}));

// SCI is yellow (, then the decimals; FIX and ALL go back to the fixed form.
INSTANTIATE_TEST_SUITE_P(
    Sci, OneResult,
    ::testing::Values(Case{"yellow ( 3 1 2 3 4 6 =", "+1.235E+04", 12346, kExact},
                      Case{"yellow ( 0 1 2 3 4 5 =", "+1.2345E+04", 12345, kExact},
                      Case{"yellow ( 2 2 chs", "-2.00E+00", -2, kExact},
                      Case{"yellow ( 2 0 =", "+0.00E+00", 0, kExact},
                      Case{"yellow ( 9 1 =", "+1.0000000E+00", 1, kExact},
                      Case{"yellow ( 4 1 2 3", "+123_", 123, kExact},  // typed numbers keep their form
                      Case{"yellow ( 4 1 2 3 blue ( 2", "+123.00", 123, kExact},
                      Case{"yellow ( 4 1 2 3 yellow )", "+123", 123, kExact},
                      Case{"yellow ( 3 blue 4 1 0", "10_", 16, kExact},  // not in the integer bases
                      Case{"yellow ( 3 blue 4 blue 5", "+0.000E+00", 0, kExact}));

// The conversions: blue and yellow 6 (H.MMSS), blue and yellow times (angles).
INSTANTIATE_TEST_SUITE_P(
    Conversions, OneResult,
    ::testing::Values(Case{"1 . 3 blue 6", "+1.5000", 1.5_r, kExact},
                      Case{"1 . 5 yellow 6", "+1.3000", 1.3_r, kExact},
                      Case{"2 . 5 9 5 9 blue 6 yellow 6", "+2.5959", 2.5959_r, kExact},
                      Case{"1 . 0 1 blue 6 yellow 6", "+1.0100", 1.01_r, kExact},
                      Case{"2 . 7 5 yellow 6", "+2.4500", 2.45_r, kExact},
                      Case{"1 . 3 chs blue 6", "-1.5000", -1.5_r, kExact},
                      Case{"1 . 5 chs yellow 6", "-1.3000", -1.3_r, kExact},
                      Case{"1 2 . 4 5 3 blue 6", "+12.7583", 12.7583333333333333333333333333_r, kClose},
                      Case{"0 blue 6", "+0.0000", 0, kExact},
                      Case{"yellow rcl blue *", "+180.0000", 180.00000000001184722006299_r, kClose},
                      Case{"1 8 0 yellow * blue *", "+180.0000", 180, kClose},
                      Case{"9 0 chs yellow *", "-1.5708", -1.57079632679489661923132169164_r, kClose}));

// Two results: the first shown, the second in the INPUT register.
struct PairCase {
    const char* keys;
    Real number, input;
    Real tolerance;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.keys; }

class TwoResults : public ::testing::TestWithParam<PairCase> {};

TEST_P(TwoResults, Keys)
{
    const PairCase& c = GetParam();
    const KeysState s = RunScript(std::string("c ") + c.keys);
    ExpectNumber(s.number, c.number, c.tolerance, c.keys);
    ExpectNumber(s.input, c.input, c.tolerance, c.keys);
    EXPECT_TRUE(s.boxes.empty()) << c.keys << BoxTexts(s);
}

// y INPUT x then →P (blue STO); r INPUT... θ INPUT r then →R (yellow STO).
const Real kTheta = 53.1301023541559787031443874409_r;  // atan2(4, 3) in degrees
const Real kRoot3 = 1.73205080756887729352744634151_r;
INSTANTIATE_TEST_SUITE_P(
    Polar, TwoResults,
    ::testing::Values(PairCase{"4 input 3 blue sto", 5, kTheta, kClose},
                      PairCase{"4 input 3 chs blue sto", 5, 180 - kTheta, kClose},
                      PairCase{"4 chs input 3 chs blue sto", 5, kTheta - 180, kClose},
                      PairCase{"4 chs input 3 blue sto", 5, -kTheta, kClose},
                      PairCase{"0 input 2 blue sto", 2, 0, kExact},
                      PairCase{"0 input 2 chs blue sto", 2, 180, kExact},
                      PairCase{"0 chs input 2 chs blue sto", 2, 180, kExact},
                      PairCase{"2 input 0 blue sto", 2, 90, kExact},
                      PairCase{"2 chs input 0 blue sto", 2, -90, kExact},
                      PairCase{"0 input 0 blue sto", 0, 0, kExact},
                      PairCase{"0 chs input 0 chs blue sto", 0, 0, kExact},
                      PairCase{"yellow cos 1 input 1 blue sto", 1.41421356237309504880_r, 0.78539816339744830962_r, kClose},
                      PairCase{"yellow tan 1 input 1 blue sto", 1.41421356237309504880_r, 50, kClose},
                      PairCase{"4 input 3 blue sto blue input", kTheta, 5, kClose},  // SWAP
                      PairCase{"4 input 3 blue sto yellow sto", 3, 4, kClose}));    // and back

INSTANTIATE_TEST_SUITE_P(
    Rectangular, TwoResults,
    ::testing::Values(PairCase{"9 0 input 2 yellow sto", 0, 2, kExact},
                      PairCase{"1 8 0 input 2 yellow sto", -2, 0, kExact},
                      PairCase{"2 7 0 input 2 yellow sto", 0, -2, kExact},
                      PairCase{"7 2 0 input 2 yellow sto", 2, 0, kExact},
                      PairCase{"9 0 chs input 2 yellow sto", 0, -2, kExact},
                      PairCase{"1 2 0 input 2 yellow sto", -1, kRoot3, kClose},
                      PairCase{"1 5 0 chs input 2 yellow sto", -kRoot3, -1, kClose},
                      PairCase{"3 0 0 input 2 yellow sto", 1, -kRoot3, kClose},
                      PairCase{"3 0 input 2 yellow sto", kRoot3, 1, kClose},
                      PairCase{"yellow tan 1 0 0 input 3 yellow sto", 0, 3, kExact},
                      PairCase{"yellow cos 0 input 3 yellow sto", 3, 0, kExact}));

TEST(Hyperbolic, ThePrefixShowsOnTheStatusLine)
{
    EXPECT_EQ(RunScript("c blue rcl").annunciators, std::vector<std::string>{"hyp"});
    EXPECT_TRUE(RunScript("c blue rcl blue rcl").annunciators.empty());
    EXPECT_TRUE(RunScript("c blue rcl 5").annunciators.empty());
    // A shift key keeps it for the blue plane's ASIN.
    EXPECT_EQ(RunScript("c blue rcl blue").annunciators, (std::vector<std::string>{"blue", "hyp"}));
}

bool SaysNotImplemented(const KeysState& s)
{
    for (const auto& box : s.boxes)
        if (box.text == "Function not implemented") return true;
    return false;
}

TEST(Face, NoPrintedFunctionIsMissing)
{
    // Every legend printed on the face works, keyed and in program mode (which
    // refuses only LOAD, SAVE and RND); keys with no printed function still say so.
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    for (int k = 0; k < count; ++k) {
        const struct {
            const char* shift;
            const char* legend;
            std::uint16_t code;
        } planes[] = {{"", keys[k].face, keys[k].black},
                      {"blue ", keys[k].blueLegend, keys[k].blue},
                      {"yellow ", keys[k].yellowLegend, keys[k].yellow}};
        for (const auto& plane : planes) {
            if (plane.legend[0] == '\0') continue;
            const std::string key = std::string(plane.shift) + "id:" + std::to_string(keys[k].id);
            EXPECT_FALSE(SaysNotImplemented(RunScript("c 1 " + key))) << plane.legend;
            if (plane.code != kCodeLoad && plane.code != kCodeSave && plane.code != kCodeRound) {
                EXPECT_FALSE(SaysNotImplemented(RunScript("c blue rs " + key))) << plane.legend << " in program mode";
            }
        }
    }
    const KeysState s = RunScript("c yellow chs");
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.boxes[0].text, "Function not implemented");
}

}  // namespace
}  // namespace qkt::test
