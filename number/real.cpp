// The parts of Real that are not inline: the square root, and the exact
// operations on the bits (integer parts, remainders, scaling, conversions to
// integers), the same code on every target.
#include "number/real.h"

#include <cmath>

namespace qkt {

namespace soft {

namespace {

// floor(sqrt(n)) for n < 2^128, from a double estimate and one Newton step.
std::uint64_t IntegerSqrt(u128 n)
{
    const double estimate = std::sqrt(static_cast<double>(n));
    u128 r = estimate >= 18446744073709551615.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
    if (r == 0) r = 1;
    r = (r + n / r) / 2;
    constexpr u128 kMax = ~std::uint64_t{0};
    if (r > kMax) r = kMax;
    while (r * r > n) --r;
    while (r < kMax && (r + 1) * (r + 1) <= n) ++r;
    return static_cast<std::uint64_t>(r);
}

}  // namespace

Real Sqrt(Real a)
{
    if (Unsupported(a)) return kRealIndefinite;
    if (IsNan(a)) return Quiet(a);
    Parts p = Unpack(a);
    if (p.m == 0) return a;
    if (p.negative) return kRealIndefinite;
    if (IsInf(a)) return a;
    const int z = std::countl_zero(p.m);
    p.m <<= z;
    // a = m × 2^power; the root of m × 2^shift (even power - shift) has 64 bits.
    const int power = p.e - z - kBias - 63;
    const int shift = (power & 1) ? 63 : 64;
    const u128 n = u128{p.m} << shift;
    const std::uint64_t r = IntegerSqrt(n);
    const u128 rest = n - u128{r} * r;
    // The root is never halfway between two integers: rest > r is above it.
    const std::uint64_t low = rest > r ? kIntegerBit | 1 : rest != 0 ? 1 : 0;
    const int half = (power - shift) / 2;
    return RoundPack(false, half + 63 + kBias, (u128{r} << 64) | low);
}

}  // namespace soft

Real Sqrt(Real x)
{
#if QKT_REAL_X87
    return Real::FromLongDouble(__builtin_sqrtl(x.ToLongDouble()));
#else
    return soft::Sqrt(x);
#endif
}

namespace {

using soft::kBias;
using soft::u128;

// The number of fraction bits of a finite nonzero x (0 when it is an integer
// of 64 bits or more), and its unbiased exponent.
int FractionBits(Real x, int* exponent)
{
    const soft::Parts p = soft::Unpack(x);
    *exponent = p.e - kBias;
    return *exponent >= 63 ? 0 : 63 - *exponent;
}

// x with another significand.
Real WithSignificand(Real x, std::uint64_t m) { return Real::FromBits(x.SignExponent(), m); }

}  // namespace

Real Trunc(Real x)
{
    if (IsNan(x)) return soft::Quiet(x);
    if (!IsFinite(x) || x.Significand() == 0) return x;
    int exponent = 0;
    const int bits = FractionBits(x, &exponent);
    if (exponent < 0) return soft::Zero(SignBit(x));
    if (bits == 0) return x;
    return WithSignificand(x, x.Significand() & ~((std::uint64_t{1} << bits) - 1));
}

Real RoundEven(Real x)
{
    if (IsNan(x)) return soft::Quiet(x);
    if (!IsFinite(x) || x.Significand() == 0) return x;
    int exponent = 0;
    const int bits = FractionBits(x, &exponent);
    if (bits == 0) return x;
    const soft::Parts p = soft::Unpack(x);
    const std::uint64_t n = soft::RoundShift(p.m, bits);
    return n == 0 ? soft::Zero(p.negative) : soft::FromMagnitude(p.negative, n);
}

Real RoundHalfAway(Real x)
{
    const Real t = Trunc(x);
    // Exact: below 2^63 the fraction and the step are, above it x is whole.
    return IsFinite(x) && Abs(x - t) >= Real(0.5) ? t + CopySign(Real(1), x) : t;
}

Real Modf(Real x, Real* whole)
{
    if (IsNan(x)) {
        *whole = soft::Quiet(x);
        return *whole;
    }
    if (IsInf(x)) {
        *whole = x;
        return soft::Zero(SignBit(x));
    }
    *whole = Trunc(x);
    return CopySign(soft::Sub(x, *whole), x);
}

Real Fmod(Real x, Real y)
{
    if (soft::Unsupported(x) || soft::Unsupported(y)) return kRealIndefinite;
    if (IsNan(x) || IsNan(y)) return soft::PropagateNan(x, y);
    if (IsInf(x) || (IsFinite(y) && y.Significand() == 0)) return kRealIndefinite;
    if (IsInf(y) || x.Significand() == 0) return x;
    soft::Parts px = soft::Unpack(x), py = soft::Unpack(y);
    const int zx = std::countl_zero(px.m), zy = std::countl_zero(py.m);
    px.m <<= zx;
    px.e -= zx;
    py.m <<= zy;
    py.e -= zy;
    if (px.e < py.e) return x;
    // x mod y = ((mx mod my) × 2^(ex - ey) mod my) × 2^(ey - ...), exactly.
    std::uint64_t r = px.m % py.m;
    for (int d = px.e - py.e; d > 0 && r != 0;) {
        const int step = d < 64 ? d : 64;
        r = static_cast<std::uint64_t>((u128{r} << step) % py.m);
        d -= step;
    }
    return soft::RoundPack(px.negative, py.e + 64, r);
}

Real Ldexp(Real x, int n)
{
    if (IsNan(x)) return soft::Quiet(x);
    if (!IsFinite(x) || x.Significand() == 0) return x;
    const soft::Parts p = soft::Unpack(x);
    const int step = n > 70000 ? 70000 : n < -70000 ? -70000 : n;
    return soft::RoundPack(p.negative, p.e + step, u128{p.m} << 64);
}

namespace {

constexpr std::int64_t kIndefinite = INT64_MIN;

std::int64_t ToInt64(Real x, bool round)
{
    if (!IsFinite(x)) return kIndefinite;
    const soft::Parts p = soft::Unpack(x);
    if (p.m == 0) return 0;
    int exponent = 0;
    const int bits = FractionBits(x, &exponent);
    if (exponent >= 63) return kIndefinite;  // -2^63 itself has these bits too
    const std::uint64_t magnitude = round ? soft::RoundShift(p.m, bits) : bits >= 64 ? 0 : p.m >> bits;
    if (magnitude > std::uint64_t{INT64_MAX}) return kIndefinite;  // 2^63 after rounding
    const auto m = static_cast<std::int64_t>(magnitude);
    return p.negative ? -m : m;
}

}  // namespace

std::int64_t ToInt64Trunc(Real x) { return ToInt64(x, false); }
std::int64_t ToInt64Round(Real x) { return ToInt64(x, true); }

}  // namespace qkt
