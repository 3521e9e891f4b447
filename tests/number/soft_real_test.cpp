// The software arithmetic against the x87 itself: random and boundary
// operands of every kind (subnormals, carries, cancellations, ties, overflow,
// NaNs), the same bits for every operation. Only where the FPU is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "number/real.h"

namespace {

using qkt::Real;

#if QKT_REAL_X87

std::string Hex(Real x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", x.SignExponent(), static_cast<unsigned long long>(x.Significand()));
    return text;
}

// Operands by kind: wholly random, exponents near a few others (so that
// sums carry and cancel), significands with few bits (so that products and
// quotients are exact or ties), the edges of the range, and the specials.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : rng_(seed) {}

    Real Next() { return Make(Exponent(), Significand()); }
    // Few significant bits (a width of 1 to 64 from the integer bit down),
    // mostly near 53 and 64 - 53, at exponents near the edges of the exact
    // paths: doubles within 2^±960, products near the range's ends.
    Real Narrow()
    {
        static const int kEdges[] = {1, 2, 3, 0x3FFF - 961, 0x3FFF - 960, 0x3FFF - 959, 0x3FFF + 959,
                                     0x3FFF + 960, 0x3FFF + 961, 0x3FFF - 1022, 0x3FFF + 1023, 0x7FFC, 0x7FFD, 0x7FFE};
        static const int kWidths[] = {1, 2, 11, 12, 31, 32, 33, 52, 53, 54, 64};
        const int width = (rng_() & 1) ? kWidths[rng_() % std::size(kWidths)] : 1 + static_cast<int>(rng_() % 64);
        const std::uint64_t m = (Bits() | (std::uint64_t{1} << 63) | (std::uint64_t{1} << (64 - width))) &
                                ~((std::uint64_t{1} << (64 - width)) - 1);
        const int e = (rng_() % 4 == 0) ? kEdges[rng_() % std::size(kEdges)]
                                         : 0x3FFF + static_cast<int>(rng_() % 130) - 65;
        return Make(e, m);
    }
    // An operand near x: its exponent within a few of x's.
    Real Near(Real x)
    {
        const int e = (x.SignExponent() & 0x7FFF) + static_cast<int>(rng_() % 140) - 70;
        return Make(e < 0 ? 0 : e > 0x7FFF ? 0x7FFE : e, Significand());
    }

private:
    std::uint64_t Bits() { return rng_(); }

    int Exponent()
    {
        static const int kEdges[] = {0, 1, 2, 63, 64, 65, 0x3FFE, 0x3FFF, 0x4000, 0x403E, 0x403F, 0x4040,
                                     0x43FE, 0x3C00, 0x7FFD, 0x7FFE, 0x7FFF, 0x2000, 0x5FFF};
        switch (rng_() % 8) {
        case 0: return kEdges[rng_() % std::size(kEdges)];
        case 1: return static_cast<int>(rng_() % 0x8000);
        case 2: return static_cast<int>(rng_() % 130);                    // subnormal results
        case 3: return 0x7FFE - static_cast<int>(rng_() % 130);           // overflow
        default: return 0x3FFF + static_cast<int>(rng_() % 160) - 80;  // ordinary numbers
        }
    }

    std::uint64_t Significand()
    {
        const std::uint64_t b = Bits();
        switch (rng_() % 8) {
        case 0: return b & ~((std::uint64_t{1} << (rng_() % 64)) - 1);    // few low bits: ties, exact results
        case 1: return ~std::uint64_t{0} << (rng_() % 8);                 // carries
        case 2: return std::uint64_t{1} << (rng_() % 64);
        case 3: return (std::uint64_t{1} << 63) | (b & 0xFF);           // just above a power of 2
        case 4: return ~std::uint64_t{0} - (b & 0xFF);                    // just below one
        default: return b;
        }
    }

    Real Make(int e, std::uint64_t m)
    {
        const std::uint16_t sign = (rng_() & 1) ? 0x8000 : 0;
        if (e == 0x7FFF) {
            // Infinities and NaNs, quiet and signaling, with their payloads.
            switch (rng_() % 3) {
            case 0: m = std::uint64_t{1} << 63; break;
            case 1: m |= std::uint64_t{3} << 62; break;
            default: m = (m | (std::uint64_t{1} << 63) | 1) & ~(std::uint64_t{1} << 62); break;
            }
        } else if (e == 0) {
            m &= ~(std::uint64_t{1} << 63);  // a subnormal (or zero); no pseudo-denormals
            if (rng_() % 16 == 0) m = 0;
        } else {
            m |= std::uint64_t{1} << 63;
        }
        return Real::FromBits(static_cast<std::uint16_t>(sign | e), m);
    }

    std::mt19937_64 rng_;
};

long double L(Real x) { return x.ToLongDouble(); }
Real R(long double v) { return Real::FromLongDouble(v); }

std::int64_t HardTrunc(long double v)
{
    std::int64_t r;
    asm("fisttpll %0" : "=m"(r) : "t"(v) : "st");
    return r;
}
std::int64_t HardRound(long double v)
{
    std::int64_t r;
    asm("fistpll %0" : "=m"(r) : "t"(v) : "st");
    return r;
}

// Counts and shows the first few differences of one operation.
struct Check {
    const char* name;
    int mismatches = 0;
    void operator()(bool same, const std::string& what)
    {
        if (same) return;
        if (++mismatches <= 5) ADD_FAILURE() << name << ": " << what;
    }
};

constexpr int kPairs = 1000000;

TEST(SoftReal, ArithmeticGivesTheFpuBits)
{
    struct Op {
        const char* name;
        Real (*soft)(Real, Real);
        long double (*hard)(long double, long double);
        int pairs;
    };
    const Op ops[] = {
        {"add", qkt::soft::Add, [](long double a, long double b) { return a + b; }, kPairs},
        {"sub", qkt::soft::Sub, [](long double a, long double b) { return a - b; }, kPairs},
        {"mul", qkt::soft::Mul, [](long double a, long double b) { return a * b; }, kPairs},
        {"div", qkt::soft::Div, [](long double a, long double b) { return a / b; }, kPairs},
        {"fmod", qkt::Fmod, [](long double a, long double b) { return std::fmod(a, b); }, kPairs / 5},
    };
    for (const Op& op : ops) {
        Operands gen(std::hash<std::string>{}(op.name));
        Check check{op.name};
        const auto compare = [&](Real a, Real b) {
            const Real s = op.soft(a, b), h = R(op.hard(L(a), L(b)));
            check(s.SameBits(h), Hex(a) + " " + Hex(b) + " soft " + Hex(s) + " fpu " + Hex(h));
        };
        for (int i = 0; i < op.pairs; ++i) {
            const Real a = gen.Next();
            compare(a, (i & 1) ? gen.Near(a) : gen.Next());
        }
        // Operands that the exact paths take, and results just beyond them:
        // inexact by one bit, at the range's ends, of either sign.
        for (int i = 0; i < op.pairs / 4; ++i) {
            const Real a = gen.Narrow(), b = gen.Narrow();
            // b at a's exponent or a few from it half of the time.
            const int e = std::clamp((a.SignExponent() & 0x7FFF) + i % 7 - 3, 1, 0x7FFE);
            compare(a, (i & 1) ? b : Real::FromBits(static_cast<std::uint16_t>((b.SignExponent() & 0x8000) | e),
                                                     b.Significand()));
        }
        // Every pair of the specials, NaNs of one payload and both signs among them.
        const Real specials[] = {0, -Real(0), qkt::kRealInfinity, -qkt::kRealInfinity, qkt::kRealIndefinite,
                                 -qkt::kRealIndefinite, Real::FromBits(0x7FFF, 0xC000000000000001ULL),
                                 Real::FromBits(0xFFFF, 0xC000000000000001ULL), Real::FromBits(0x7FFF, 0x8000000000000001ULL),
                                 Real::FromBits(0xFFFF, 0x8000000000000001ULL), Real::FromBits(0x7FFF, 0xC000000000000001ULL),
                                 qkt::kRealMax, -qkt::kRealMax, qkt::kRealMinNormal, Real::FromBits(0, 1), 1, -1};
        for (Real a : specials)
            for (Real b : specials) compare(a, b);
        EXPECT_EQ(check.mismatches, 0) << op.name;
    }
}

TEST(SoftReal, ComparisonsAndOneOperandOperationsGiveTheFpuResults)
{
    Operands gen(7);
    Check cmp{"compare"}, sqrt{"sqrt"}, trunc{"trunc"}, nearby{"nearbyint"}, modf{"modf"},
        ldexp{"ldexp"}, toInt{"to int64"}, toDouble{"to double"}, fromDouble{"from double"}, fromInt{"from int64"};
    std::mt19937_64 rng(11);
    for (int i = 0; i < kPairs; ++i) {
        const Real a = gen.Next();
        const Real b = (i & 1) ? gen.Near(a) : (i & 2) ? a : gen.Next();
        const std::string ab = Hex(a) + " " + Hex(b);
        cmp(qkt::soft::Less(a, b) == (L(a) < L(b)) && qkt::soft::Equal(a, b) == (L(a) == L(b)), ab);
        const std::string x = Hex(a);
        sqrt(qkt::soft::Sqrt(a).SameBits(R(__builtin_sqrtl(L(a)))), x);
        trunc(qkt::Trunc(a).SameBits(R(std::trunc(L(a)))), x);
        nearby(qkt::RoundEven(a).SameBits(R(std::nearbyint(L(a)))) &&
                   qkt::RoundHalfAway(a).SameBits(R(std::round(L(a)))),
               x);
        Real whole;
        long double hardWhole = 0;
        const Real frac = qkt::Modf(a, &whole);
        const long double hardFrac = std::modf(L(a), &hardWhole);
        modf(frac.SameBits(R(hardFrac)) && whole.SameBits(R(hardWhole)), x);
        const int n = static_cast<int>(rng() % 300) - 150 + ((i & 4) ? static_cast<int>(rng() % 70000) - 35000 : 0);
        ldexp(qkt::Ldexp(a, n).SameBits(R(std::ldexp(L(a), n))), x + " " + std::to_string(n));
        toInt(qkt::ToInt64Trunc(a) == HardTrunc(L(a)) && qkt::ToInt64Round(a) == HardRound(L(a)), x);
        const double d = qkt::soft::ToDouble(a), hd = static_cast<double>(L(a));
        toDouble(std::memcmp(&d, &hd, sizeof d) == 0, x);
        const auto bits = rng();
        double fromBits;
        std::memcpy(&fromBits, &bits, sizeof fromBits);
        fromDouble(qkt::soft::FromDouble(fromBits).SameBits(R(static_cast<long double>(fromBits))), std::to_string(bits));
        const auto k = static_cast<std::int64_t>(rng() >> (rng() % 64));
        fromInt(qkt::soft::FromInt64(-k).SameBits(R(static_cast<long double>(-k))) &&
                    qkt::soft::FromUint64(bits).SameBits(R(static_cast<long double>(bits))),
                std::to_string(k));
    }
    for (const Check* c : {&cmp, &sqrt, &trunc, &nearby, &modf, &ldexp, &toInt, &toDouble, &fromDouble, &fromInt})
        EXPECT_EQ(c->mismatches, 0) << c->name;
}

#endif

// On every target: the constants the compiler evaluates are the nearest
// reals to their decimal values (the x87 constants as the FPU loads them).
TEST(SoftReal, DecimalConstantsAreTheNearestReals)
{
    constexpr Real kTenth = qkt::DecimalConstant(1, -1);
    static_assert(kTenth.SignExponent() == 0x3FFB && kTenth.Significand() == 0xCCCCCCCCCCCCCCCDULL);
    constexpr Real kPi12 = qkt::DecimalConstant(314159265359, -11);
    static_assert(kPi12.SignExponent() == 0x4000 && kPi12.Significand() == 0xC90FDAA221774EE4ULL);
    constexpr Real kBig = qkt::DecimalConstant(1, 27);
    static_assert(kBig.SignExponent() == 0x4058 && kBig.Significand() == 0xCECB8F27F4200F3AULL);
    EXPECT_TRUE((kTenth * Real(10)).SameBits(Real(1)));
}

}  // namespace
