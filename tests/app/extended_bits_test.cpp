// The 80 bits that `qkt keys` shows for a number, the same wherever long
// double is wider than the x87 format: rounded to nearest even into its
// 64-bit significand and 15-bit exponent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/qkt/lib/qkt_tool.h"

namespace {

TEST(ExtendedBits, AreTheX87Encoding)
{
    const long double least = std::ldexp(1.0L, -16445);
    const struct {
        const char* what;
        long double value;
        const char* bits;
    } cases[] = {
        {"one", 1.0L, "3fff8000000000000000"},
        {"minus two", -2.0L, "c0008000000000000000"},
        {"zero", 0.0L, "00000000000000000000"},
        {"minus zero", -0.0L, "80000000000000000000"},
        {"a tenth, rounded up", 0.1L, "3ffbcccccccccccccccd"},
        {"a tie goes to even", 1.0L + std::ldexp(1.0L, -64), "3fff8000000000000000"},
        {"above the tie, up", 1.0L + std::ldexp(3.0L, -65), "3fff8000000000000001"},
        {"the least subnormal", least, "00000000000000000001"},
        {"a subnormal rounds to a multiple of the least", std::ldexp(1.5L, -16445), "00000000000000000002"},
        {"the least normal", std::ldexp(1.0L, -16382), "00018000000000000000"},
        {"the largest", std::ldexp(1.0L - std::ldexp(1.0L, -64), 16384), "7ffeffffffffffffffff"},
        {"past the largest, infinite", std::ldexp(1.0L - std::ldexp(1.0L, -66), 16384), "7fff8000000000000000"},
        {"minus infinity", -std::numeric_limits<long double>::infinity(), "ffff8000000000000000"},
        {"not a number", std::numeric_limits<long double>::quiet_NaN(), "7fffc000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(qkt::ExtendedBits(c.value), c.bits) << c.what;
}

}  // namespace
