// The 64-bit integer work on extended reals: conversions, bitwise operations,
// modulo and the falling product.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "compute_harness.h"
#include "memory/integer_math.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace {

// Checks the 64-bit integer helpers with tables of cases: a struct holds operands and expected
// results, a parameterized fixture carries it, and one test body runs for each row. The helpers
// are called directly, without the compute window. Only the last fixture uses the window harness,
// because it needs the fake back-end to see the message box. Nearly all comparisons are exact,
// since the expected values are integers, binary fractions or infinities that a Real holds without
// rounding.
const Real kTwo32 = qkt::Ldexp(1.0_r, 32);
const Real kTwo62 = qkt::Ldexp(1.0_r, 62);
const Real kTwo63 = qkt::Ldexp(1.0_r, 63);
const Real kTwo64 = qkt::Ldexp(1.0_r, 64);
const Real kNaN = qkt::kRealIndefinite;
const Real kInf = qkt::kRealInfinity;

// The 64-bit pattern is split into two halves, and back is that pattern read as a signed number.
// It differs from x when x has a fraction or lies outside the signed range: 2^64 - 1 gives all
// ones and comes back as -1.
struct Conversion {
    const char* name;
    Real x;
    std::uint32_t high, low;
    Real back;
};

class ToExtraLong : public ::testing::TestWithParam<Conversion> {};

TEST_P(ToExtraLong, GivesPatternAndValue)
{
    const Conversion& c = GetParam();
    // The halves start with non-zero values, so a conversion that leaves one of them unwritten
    // fails even in the rows that expect 0.
    std::uint32_t high = 0x12345678, low = 0x9abcdef0;
    CALC_DOUBLETOEXTRALONG(c.x, &high, &low);
    EXPECT_EQ(high, c.high) << c.name;
    EXPECT_EQ(low, c.low) << c.name;
    // The way back starts from the halves just produced, so each row checks the two conversions
    // together.
    EXPECT_EQ(CALC_EXTRALONGTODOUBLE(high, low), c.back) << c.name;
}

// A Real has 64 significant bits, so values just below 2^64 are 1 apart, which decides the
// negative fractions. 2^64 - 1.25 rounds to 2^64 - 1, all ones. 2^64 - 1.5 is a tie and goes to
// the even 2^64 - 2, which reads as -2. Multiples of 2^64 drop out: of 3 * 2^70 + 5 * 2^20 only
// 0x500000 is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToExtraLong,
    ::testing::Values(
        Conversion{"minus one", -1.0_r, 0xFFFFFFFF, 0xFFFFFFFF, -1.0_r},
        Conversion{"zero", 0.0_r, 0, 0, 0.0_r},
        Conversion{"negative zero", -0.0_r, 0, 0, 0.0_r},
        Conversion{"two to the 32", kTwo32, 1, 0, kTwo32},
        Conversion{"two to the 63 reads as the lowest value", kTwo63, 0x80000000, 0, -kTwo63},
        Conversion{"two to the 64 minus one", kTwo64 - 1, 0xFFFFFFFF, 0xFFFFFFFF, -1.0_r},
        Conversion{"reduced modulo two to the 64", kTwo64 + 6, 0, 6, 6.0_r},
        Conversion{"three times two to the 70 plus 5 times two to the 20",
                   3 * qkt::Ldexp(1.0_r, 70) + 5 * qkt::Ldexp(1.0_r, 20), 0, 0x500000, 5242880.0_r},
        Conversion{"positive fraction truncates", 1.5_r, 0, 1, 1.0_r},
        // The addition of 2^64 rounds before the truncation.
        Conversion{"minus 1.5 rounds to even", -1.5_r, 0xFFFFFFFF, 0xFFFFFFFE, -2.0_r},
        Conversion{"minus 1.25", -1.25_r, 0xFFFFFFFF, 0xFFFFFFFF, -1.0_r},
        Conversion{"minus 0.1 rounds up to two to the 64", -0.1_r, 0, 0, 0.0_r},
        Conversion{"minus two to the 64", -kTwo64, 0, 0, 0.0_r},
        // Below -2^64 the steps apply as they are: -2 modulo 2^32 is -2.
        Conversion{"below minus two to the 64", -kTwo64 - 2, 0, 0xFFFFFFFE, 4294967294.0_r},
        Conversion{"not a number", kNaN, 0, 0, 0.0_r},
        Conversion{"infinity", kInf, 0, 0, 0.0_r},
        Conversion{"minus infinity", -kInf, 0, 0, 0.0_r}));

// Only bit 63 counts as the sign. High 0x80000000 with low 1 is 2^63 + 1 unsigned, and less 2^64
// that is -2^63 + 1. The top bit of the low half has no such effect, so 0xFFFFFFFF there stays
// 2^32 - 1.
TEST(ExtraLongToReal, SignBitMakesItNegative)
{
    EXPECT_EQ(CALC_EXTRALONGTODOUBLE(0x7FFFFFFF, 0xFFFFFFFF), kTwo63 - 1);
    EXPECT_EQ(CALC_EXTRALONGTODOUBLE(0x80000000, 1), -kTwo63 + 1);
    EXPECT_EQ(CALC_EXTRALONGTODOUBLE(0, 0xFFFFFFFF), kTwo32 - 1);
}

struct Bitwise {
    const char* name;
    Real (*op)(Real, Real);
    Real a, b, result;
};

class BitwiseOp : public ::testing::TestWithParam<Bitwise> {};

TEST_P(BitwiseOp, Combines)
{
    const Bitwise& c = GetParam();
    EXPECT_EQ(c.op(c.a, c.b), c.result) << c.name;
}

// These adapters give the one-operand functions the signature that Bitwise::op needs; the second
// operand is ignored, and their rows pass 0 for it.
Real Not(Real a, Real) { return CALC_DOUBLENOT(a); }
Real Lsh(Real a, Real) { return CALC_DOUBLELSH(a); }
Real Rsh(Real a, Real) { return CALC_DOUBLERSH(a); }

// Results are read back as signed: 2^62 OR 2^63 sets the two top bits, which is -2^62. RSH shifts
// in a zero, so -2, all ones but the last bit, becomes 2^63 - 1 and not -1. Not a number converts
// to 0, hence its NOT is -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitwiseOp,
    ::testing::Values(
        Bitwise{"5 AND 3", CALC_DOUBLEAND, 5, 3, 1},
        Bitwise{"5 OR 3", CALC_DOUBLEOR, 5, 3, 7},
        Bitwise{"5 XOR 3", CALC_DOUBLEXOR, 5, 3, 6},
        Bitwise{"-1 AND high bit", CALC_DOUBLEAND, -1, qkt::Ldexp(1.0_r, 40) + 1, qkt::Ldexp(1.0_r, 40) + 1},
        Bitwise{"OR into the sign", CALC_DOUBLEOR, kTwo62, kTwo63, -kTwo62},
        Bitwise{"XOR with itself", CALC_DOUBLEXOR, -12345, -12345, 0},
        Bitwise{"fractions truncate first", CALC_DOUBLEAND, 7.9_r, 3.2_r, 3},
        Bitwise{"NOT 0", Not, 0, 0, -1},
        Bitwise{"NOT 5", Not, 5, 0, -6},
        Bitwise{"NOT of not a number", Not, kNaN, 0, -1},
        Bitwise{"LSH of 2^31", Lsh, qkt::Ldexp(1.0_r, 31), 0, kTwo32},
        Bitwise{"LSH of 2^62", Lsh, kTwo62, 0, -kTwo63},
        Bitwise{"LSH drops bit 63", Lsh, -kTwo63, 0, 0},
        Bitwise{"LSH of -1", Lsh, -1, 0, -2},
        Bitwise{"RSH of 2^32", Rsh, kTwo32, 0, qkt::Ldexp(1.0_r, 31)},
        Bitwise{"RSH of -2 is logical", Rsh, -2, 0, kTwo63 - 1},
        Bitwise{"RSH of the lowest value", Rsh, -kTwo63, 0, kTwo62},
        Bitwise{"RSH drops bit 0", Rsh, 1, 0, 0}));

struct Modulo {
    Real a, b, result;
};

class ModuloOp : public ::testing::TestWithParam<Modulo> {};

TEST_P(ModuloOp, HasTheSignOfTheFirstOperand)
{
    const Modulo& c = GetParam();
    EXPECT_EQ(CALC_DOUBLEMODULO(c.a, c.b), c.result) << c.a << " MOD " << c.b;
}

// The quotient is cut toward zero: -7 is -3 * 2 - 1, so the remainder is -1. Fractions stay, as
// 7.5 - 3 * 2 is 1.5. The last row must not go through the 64-bit pattern, where 2^64 would become
// a divisor of 0.
INSTANTIATE_TEST_SUITE_P(Cases, ModuloOp,
                         ::testing::Values(Modulo{-7, 2, -1}, Modulo{7, -2, 1}, Modulo{7, 2, 1},
                                           Modulo{7.5_r, 2, 1.5_r}, Modulo{-7.5_r, 2, -1.5_r}, Modulo{6, 3, 0},
                                           Modulo{2, 5, 2}, Modulo{kTwo64 + 6, kTwo64, 6}));

struct Falling {
    Real n, p, result;
};

class FallingProduct : public ::testing::TestWithParam<Falling> {};

TEST_P(FallingProduct, Multiplies)
{
    const Falling& c = GetParam();
    EXPECT_EQ(CALC_PRODNP(c.n, c.p), c.result) << "(" << c.n << ", " << c.p << ")";
}

// The factors run from n down in steps of one and stop before p: (5, 3) is 5 * 4, and (5.5, 1) is
// 5.5 * 4.5 * 3.5 * 2.5 * 1.5. A p of 0 gives 1, not the factorial.
INSTANTIATE_TEST_SUITE_P(Cases, FallingProduct,
                         ::testing::Values(Falling{5, 1, 120}, Falling{5, 3, 20}, Falling{1, 1, 1}, Falling{0, 1, 1},
                                           Falling{5, 0, 1}, Falling{0, 0, 1}, Falling{5.5_r, 1, 324.84375_r},
                                           // Beyond the range the product stops at infinity: no endless loop
                                           // where n - 1 equals n.
                                           Falling{2000, 1, kInf}, Falling{1e30_r, 1, kInf}, Falling{kInf, 1, kInf},
                                           // Past a zero factor nothing changes any more.
                                           Falling{5, -1e30_r, 0}));

TEST(FallingProduct, FactorialOf170)
{
    const Real f = CALC_PRODNP(170, 1);
    // Many of the products are rounded, so the ratio to the known value is compared, with a
    // relative tolerance.
    EXPECT_NEAR((f / 7.257415615307998967e306_r).ToDouble(), 1.0, 1e-15);
}

// p > n is a programming error of the caller: the box, and the calculator goes on.
using FallingProductError = compute_test::ComputeTest;

TEST_F(FallingProductError, ShowsTheBoxWhenPIsAboveN)
{
    EXPECT_EQ(CALC_PRODNP(3, 5), 1.0_r);
    // ASSERT ends the test here if no box was recorded, before boxes[0] is read.
    ASSERT_EQ(backend_.boxes.size(), 1u);
    EXPECT_EQ(backend_.boxes[0].caption, "Warning or Error KT Calc");
    EXPECT_EQ(backend_.boxes[0].text, "00072\nCALCCOM2");
}

}  // namespace
