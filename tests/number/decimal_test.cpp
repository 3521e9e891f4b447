// Decimal text in and out: correctly rounded both ways (held to glibc's
// strtold and printf on x86, whose 80-bit conversions are exact), the
// shortest text reading back to the same bits, and the edges of the range.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "number/decimal.h"

namespace {

using qkt::Real;

std::string Hex(Real x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", x.SignExponent(), static_cast<unsigned long long>(x.Significand()));
    return text;
}

Real Read(const std::string& text)
{
    Real r = 12345;
    EXPECT_EQ(qkt::ReadDecimal(text, &r), text.size()) << text;
    return r;
}

// A random finite Real of any exponent, subnormals and the edges included.
Real RandomReal(std::mt19937_64& rng)
{
    int e = static_cast<int>(rng() % 0x7FFF);
    if (rng() % 4 == 0) e = 0x3FFF + static_cast<int>(rng() % 200) - 100;
    std::uint64_t m = rng();
    if (e == 0) {
        m >>= 1 + rng() % 63;
    } else {
        m |= std::uint64_t{1} << 63;
    }
    return Real::FromBits(static_cast<std::uint16_t>(((rng() & 1) ? 0x8000 : 0) | e), m);
}

TEST(Decimal, ReadsTheNearestReal)
{
    struct Case {
        const char* text;
        std::uint16_t se;
        std::uint64_t m;
    };
    const Case cases[] = {
        {"0.1", 0x3FFB, 0xCCCCCCCCCCCCCCCDULL},
        {".972", 0x3FFE, 0xF8D4FDF3B645A1CBULL},
        {"972e-3", 0x3FFE, 0xF8D4FDF3B645A1CBULL},
        {"0000.97200000000000000000000000000000001", 0x3FFE, 0xF8D4FDF3B645A1CBULL},
        {"-2.5", 0xC000, 0xA000000000000000ULL},
        {"1e4933", 0x7FFF, 0x8000000000000000ULL},                    // beyond the range
        {"1.18973149535723176502e+4932", 0x7FFE, 0xFFFFFFFFFFFFFFFFULL},  // the largest
        {"3.6451995318824746025e-4951", 0x0000, 0x0000000000000001ULL},   // the least subnormal
        {"1.8225997659412373012e-4951", 0x0000, 0x0000000000000000ULL},   // half of it: to even, 0
        {"1.8225997659412373013e-4951", 0x0000, 0x0000000000000001ULL},   // just above half
        // Just above and below 2.5 least subnormals: rounded once, to 3 and 2.
        {"9.1129988297061865063301e-4951", 0x0000, 3},
        {"9.1129988297061865063210e-4951", 0x0000, 2},
        {"-0", 0x8000, 0},
        {"1e-99999", 0, 0},
        {"1e99999", 0x7FFF, 0x8000000000000000ULL},
        // 2^64 + 1 is halfway between two reals: to the even one.
        {"18446744073709551617", 0x403F, 0x8000000000000000ULL},
        {"18446744073709551619", 0x403F, 0x8000000000000002ULL},
        // Plain digits, read as an integer at once up to 19 of them.
        {"0", 0x0000, 0},
        {"007", 0x4001, 0xE000000000000000ULL},
        {"9999999999999999999", 0x403E, 0x8AC7230489E7FFFFULL},
        {"12345678901234567890", 0x403E, 0xAB54A98CEB1F0AD2ULL},
        {"123.", 0x4005, 0xF600000000000000ULL},
    };
    for (const Case& c : cases) {
        const Real r = Read(c.text);
        EXPECT_TRUE(r.SameBits(Real::FromBits(c.se, c.m))) << c.text << " gives " << Hex(r);
    }
    // However it is typed, one number: .972 - .972E0 is 0.
    EXPECT_TRUE((Read(".972") - Read(".972E0")).SameBits(Real(0)));
}

TEST(Decimal, ReadsOnlyANumberAtTheStart)
{
    const struct {
        const char* text;
        std::size_t used;
    } cases[] = {{"12abc", 2}, {"1.5e", 3}, {"1.5e+", 3}, {"1.5e-7x", 6}, {"-.5", 3}, {".", 0}, {"-", 0},
                 {"", 0}, {"e5", 0}, {"+7", 2}, {"1,5", 1}, {" 1", 0}};
    for (const auto& c : cases) {
        Real r;
        EXPECT_EQ(qkt::ReadDecimal(c.text, &r), c.used) << c.text;
    }
    EXPECT_TRUE(qkt::RealFromDecimal(" 2.5 ").SameBits(Real(2.5)));
    EXPECT_TRUE(qkt::RealFromDecimal("2.5x").SameBits(Real(0)));
}

TEST(Decimal, ShortestTextReadsBackToTheSameBits)
{
    std::mt19937_64 rng(5);
    for (int i = 0; i < 20000; ++i) {
        const Real x = RandomReal(rng);
        const std::string text = qkt::FormatShortest(x);
        EXPECT_TRUE(Read(text).SameBits(x)) << Hex(x) << " as " << text;
        const qkt::DecimalDigits d = qkt::DecimalShortest(x);
        ASSERT_LE(d.digits.size(), 21u);
        if (d.digits.size() > 1) {
            // One digit fewer does not read back.
            const qkt::DecimalDigits shorter = qkt::DecimalSignificant(x, static_cast<int>(d.digits.size()) - 1);
            EXPECT_FALSE(Read((x < Real(0) ? "-" : "") + shorter.digits + "e" +
                              std::to_string(shorter.exponent - static_cast<int>(shorter.digits.size()) + 1))
                             .SameBits(x))
                << text;
        }
    }
    const struct {
        Real value;
        const char* text;
    } cases[] = {{qkt::DecimalConstant(1, -1), "0.1"}, {Real(-12.5), "-12.5"}, {Real(1e300), "1.0000000000000000525e+300"},
                 {qkt::DecimalConstant(1, 20), "1e+20"}, {Real(100), "100"}, {Real(0), "0"}, {-Real(0), "-0"},
                 {qkt::DecimalConstant(602, 21), "6.02e+23"}, {qkt::DecimalConstant(5, -5), "5e-05"},
                 {qkt::DecimalConstant(25, -5), "0.00025"}, {qkt::kRealInfinity, "inf"}, {qkt::kRealIndefinite, "-nan"}};
    for (const auto& c : cases) EXPECT_EQ(qkt::FormatShortest(c.value), c.text);
}

#if QKT_REAL_X87
// glibc's 80-bit conversions are exact: the reference on x86.
TEST(Decimal, AgreesWithTheCLibraryOnX86)
{
    std::mt19937_64 rng(9);
    char text[128];
    for (int i = 0; i < 20000; ++i) {
        // Random decimal texts of up to 25 digits and any exponent.
        std::string digits;
        const int n = 1 + static_cast<int>(rng() % 25);
        for (int k = 0; k < n; ++k) digits += static_cast<char>('0' + rng() % 10);
        const int point = static_cast<int>(rng() % (n + 1));
        std::string typed = digits.substr(0, point);
        typed += '.';
        typed += digits.substr(point);
        typed += 'e';
        typed += std::to_string(static_cast<int>(rng() % 9900) - 4950);
        EXPECT_TRUE(Read(typed).SameBits(Real::FromLongDouble(std::strtold(typed.c_str(), nullptr)))) << typed;

        const Real x = RandomReal(rng);
        const int significant = 1 + static_cast<int>(rng() % 25);
        std::snprintf(text, sizeof text, "%.*Le", significant - 1, x.ToLongDouble());
        const qkt::DecimalDigits d = qkt::DecimalSignificant(x, significant);
        std::string mine = d.negative ? "-" : "";
        mine += d.digits.substr(0, 1);
        if (significant > 1) mine += '.';
        mine += d.digits.substr(1);
        mine += d.exponent < 0 ? "e-" : "e+";
        const std::string e = std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
        if (e.size() < 2) mine += '0';
        mine += e;
        EXPECT_EQ(mine, text);
        std::snprintf(text, sizeof text, "%.*Lg", significant, x.ToLongDouble());
        EXPECT_EQ(qkt::FormatGeneral(x, significant), text);

        const Real y = Read(typed);
        if (!qkt::IsFinite(y) || qkt::Abs(y) > Real(1e30)) continue;
        const int decimals = static_cast<int>(rng() % 30);
        std::snprintf(text, sizeof text, "%.*Lf", decimals, qkt::Abs(y).ToLongDouble());
        std::string fixed = qkt::DecimalFixed(y, decimals);
        if (decimals > 0) fixed.insert(fixed.size() - static_cast<std::size_t>(decimals), 1, '.');
        EXPECT_EQ(fixed, text);
    }
    // Fixed digits of binary fractions (ties among them) and of values near
    // where |x| × 10^decimals leaves 128 bits, up to and beyond 27 decimals.
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(rng() % 30);
        const int bits = (i & 1) ? static_cast<int>(rng() % 90) : 126 - decimals * 332 / 100 + static_cast<int>(rng() % 5) - 2;
        const Real x = qkt::Ldexp(Real(rng() >> (rng() % 64)), (i & 1) ? -bits : bits - 64);
        std::snprintf(text, sizeof text, "%.*Lf", decimals, x.ToLongDouble());
        std::string fixed = qkt::DecimalFixed(x, decimals);
        if (decimals > 0) fixed.insert(fixed.size() - static_cast<std::size_t>(decimals), 1, '.');
        EXPECT_EQ(fixed, text) << decimals;
    }
}
#endif

}  // namespace
