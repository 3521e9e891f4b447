// The 80 bits that `qkt keys` shows for a number: the x87 encoding, sign and
// exponent then the significand, of the number as the calculator holds it.
#include <gtest/gtest.h>

#include "number/real.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace {

// Each string is 20 hex digits: four for the sign bit and the exponent biased by 16383, then 16
// for the significand with its explicit leading bit. Minus two has exponent 1, so 16384 gives
// 4000, and the sign bit makes it c000.
TEST(ExtendedBits, AreTheX87Encoding)
{
    // The lowest of the 64 significand bits at the least exponent: -16382 - 63 = -16445.
    const Real least = qkt::Ldexp(1, -16445);
    // Next to one the last place is worth 2^-63, so adding 2^-64 is exactly half a unit and 3 *
    // 2^-65 is three quarters of one.
    const struct {
        const char* what;
        Real value;
        const char* bits;
    } cases[] = {
        {"one", 1, "3fff8000000000000000"},
        {"minus two", -2, "c0008000000000000000"},
        {"zero", 0, "00000000000000000000"},
        {"minus zero", -Real(0), "80000000000000000000"},
        {"a tenth, rounded up", Real(1) / Real(10), "3ffbcccccccccccccccd"},
        {"a tie goes to even", Real(1) + qkt::Ldexp(1, -64), "3fff8000000000000000"},
        {"above the tie, up", Real(1) + qkt::Ldexp(3, -65), "3fff8000000000000001"},
        {"the least subnormal", least, "00000000000000000001"},
        {"a subnormal rounds to a multiple of the least", qkt::Ldexp(1.5, -16445), "00000000000000000002"},
        {"the least normal", qkt::Ldexp(1, -16382), "00018000000000000000"},
        {"the largest", qkt::Ldexp(Real(1) - qkt::Ldexp(1, -64), 16384), "7ffeffffffffffffffff"},
        {"past the largest, infinite", qkt::Ldexp(1, 16383) * Real(2), "7fff8000000000000000"},
        {"minus infinity", -qkt::kRealInfinity, "ffff8000000000000000"},
        {"the default NaN", qkt::kRealIndefinite, "ffffc000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(qkt::ExtendedBits(c.value), c.bits) << c.what;
}

}  // namespace
