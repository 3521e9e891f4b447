// Real: the calculator's one number type, the x87 80-bit extended real (a
// 64-bit significand with an explicit integer bit, a 15-bit exponent biased
// by 16383, signed zeros, subnormals, infinities, NaNs), rounding to nearest
// even. On x86 the arithmetic is the FPU's own; elsewhere it is the software
// arithmetic of qkt::soft, which gives the same bits (a differential test
// holds it to the FPU). The layout is the same on every target: the
// significand, then the sign and exponent.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && !defined(QKT_SOFT_REAL)
#define QKT_REAL_X87 1
#else
#define QKT_REAL_X87 0
#endif

namespace qkt {

class Real;

// The software arithmetic, built on every target (on x86 for the
// differential test and for constants evaluated by the compiler).
namespace soft {
constexpr Real Add(Real a, Real b);
constexpr Real Sub(Real a, Real b);
constexpr Real Mul(Real a, Real b);
constexpr Real Div(Real a, Real b);
Real Sqrt(Real a);
constexpr bool Less(Real a, Real b);
constexpr bool Equal(Real a, Real b);
constexpr Real FromInt64(std::int64_t v);
constexpr Real FromUint64(std::uint64_t v);
constexpr Real FromDouble(double d);
constexpr double ToDouble(Real a);
}  // namespace soft

class Real {
public:
    // Like a built-in number, uninitialized by default; Real{} is +0.
    Real() = default;
    // Integers up to 64 bits and doubles convert exactly.
    template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
    constexpr Real(I v) : Real(std::is_signed_v<I> ? FromInt(static_cast<std::int64_t>(v))
                                                   : FromUnsigned(static_cast<std::uint64_t>(v)))
    {
    }
    constexpr Real(double d) : Real(FromDoubleValue(d)) {}
    // Not through a double by accident.
    Real(long double) = delete;

    static constexpr Real FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        Real r;
#if QKT_REAL_X87
        r.b_ = Bits{significand, signExponent};
#else
        r.v_ = (static_cast<unsigned __int128>(signExponent) << 64) | significand;
#endif
        return r;
    }
#if QKT_REAL_X87
    constexpr std::uint16_t SignExponent() const { return b_.se; }
    constexpr std::uint64_t Significand() const { return b_.m; }
#else
    constexpr std::uint16_t SignExponent() const { return static_cast<std::uint16_t>(v_ >> 64); }
    constexpr std::uint64_t Significand() const { return static_cast<std::uint64_t>(v_); }
#endif
    constexpr bool SameBits(Real o) const
    {
        return Significand() == o.Significand() && SignExponent() == o.SignExponent();
    }

    // The nearest double (the x87 store to 64 bits).
    constexpr double ToDouble() const;

    constexpr Real operator-() const
    {
        return FromBits(static_cast<std::uint16_t>(SignExponent() ^ 0x8000u), Significand());
    }
    constexpr Real operator+() const { return *this; }
    friend constexpr Real operator+(Real a, Real b);
    friend constexpr Real operator-(Real a, Real b);
    friend constexpr Real operator*(Real a, Real b);
    friend constexpr Real operator/(Real a, Real b);
    constexpr Real& operator+=(Real b) { return *this = *this + b; }
    constexpr Real& operator-=(Real b) { return *this = *this - b; }
    constexpr Real& operator*=(Real b) { return *this = *this * b; }
    constexpr Real& operator/=(Real b) { return *this = *this / b; }
    // IEEE comparisons: a NaN is unordered (only != holds), -0 == +0.
    friend constexpr bool operator==(Real a, Real b);
    friend constexpr bool operator<(Real a, Real b);
    friend constexpr bool operator!=(Real a, Real b) { return !(a == b); }
    friend constexpr bool operator>(Real a, Real b) { return b < a; }
    friend constexpr bool operator<=(Real a, Real b) { return a < b || a == b; }
    friend constexpr bool operator>=(Real a, Real b) { return b < a || a == b; }

#if QKT_REAL_X87
    // The hardware value, for the differential test and the FPU paths. The
    // bits and the long double share their storage (the x87's own layout),
    // so that the FPU loads what it stored whole.
    static Real FromLongDouble(long double v)
    {
        Real r;
        r.ld_ = v;
        return r;
    }
    long double ToLongDouble() const { return ld_; }
#endif

private:
    static constexpr Real FromInt(std::int64_t v);
    static constexpr Real FromUnsigned(std::uint64_t v);
    static constexpr Real FromDoubleValue(double d);

#if QKT_REAL_X87
    struct Bits {
        std::uint64_t m;
        std::uint16_t se;
    };
    union {
        Bits b_;
        long double ld_;
    };
#else
    // One integer, the significand in its low half: the x87's bytes on a
    // little-endian machine, and one value for the calling conventions, so
    // that WebAssembly passes a Real in locals instead of a copy in memory.
    unsigned __int128 v_;
#endif
};

// Parts of a number, exact; NaNs come back quiet.
constexpr bool IsNan(Real x) { return (x.SignExponent() & 0x7FFF) == 0x7FFF && (x.Significand() << 1) != 0; }
constexpr bool IsInf(Real x) { return (x.SignExponent() & 0x7FFF) == 0x7FFF && (x.Significand() << 1) == 0; }
constexpr bool IsFinite(Real x) { return (x.SignExponent() & 0x7FFF) != 0x7FFF; }
constexpr bool SignBit(Real x) { return (x.SignExponent() & 0x8000) != 0; }
constexpr Real Abs(Real x) { return Real::FromBits(x.SignExponent() & 0x7FFF, x.Significand()); }
constexpr Real CopySign(Real x, Real like)
{
    return Real::FromBits(static_cast<std::uint16_t>((x.SignExponent() & 0x7FFF) | (like.SignExponent() & 0x8000)),
                          x.Significand());
}
Real Sqrt(Real x);
Real Trunc(Real x);
// To the nearest integer, ties to even (nearbyint in the default rounding).
Real RoundEven(Real x);
// To the nearest integer, halves away from zero (C's round).
Real RoundHalfAway(Real x);
// The fraction, with the sign of x; *whole receives the integer part.
Real Modf(Real x, Real* whole);
// The exact remainder of x / y with the sign of x (fmod).
Real Fmod(Real x, Real y);
// x × 2^n, rounded once.
Real Ldexp(Real x, int n);
// The x87's conversions to a 64-bit integer: truncated, or rounded to
// nearest even; a NaN, an infinity or a value outside the range gives the
// "integer indefinite" 0x8000000000000000.
std::int64_t ToInt64Trunc(Real x);
std::int64_t ToInt64Round(Real x);

constexpr Real kRealInfinity = Real::FromBits(0x7FFF, 0x8000000000000000ULL);
// The x87's default NaN ("real indefinite").
constexpr Real kRealIndefinite = Real::FromBits(0xFFFF, 0xC000000000000000ULL);
constexpr Real kRealMax = Real::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFFULL);
constexpr Real kRealMinNormal = Real::FromBits(0x0001, 0x8000000000000000ULL);
constexpr Real kRealEpsilon = Real::FromBits(0x3FFF - 63, 0x8000000000000000ULL);  // 2^-63

}  // namespace qkt

#include "number/soft_real.h"

namespace qkt {

constexpr Real Real::FromInt(std::int64_t v)
{
#if QKT_REAL_X87
    if (!std::is_constant_evaluated()) return FromLongDouble(static_cast<long double>(v));
#endif
    return soft::FromInt64(v);
}
constexpr Real Real::FromUnsigned(std::uint64_t v)
{
#if QKT_REAL_X87
    if (!std::is_constant_evaluated()) return FromLongDouble(static_cast<long double>(v));
#endif
    return soft::FromUint64(v);
}
constexpr Real Real::FromDoubleValue(double d)
{
#if QKT_REAL_X87
    if (!std::is_constant_evaluated()) return FromLongDouble(static_cast<long double>(d));
#endif
    return soft::FromDouble(d);
}
constexpr double Real::ToDouble() const
{
#if QKT_REAL_X87
    if (!std::is_constant_evaluated()) return static_cast<double>(ToLongDouble());
#endif
    return soft::ToDouble(*this);
}

#if QKT_REAL_X87
#define QKT_REAL_OP(op, softOp)                                                               \
    constexpr Real operator op(Real a, Real b)                                                \
    {                                                                                         \
        if (std::is_constant_evaluated()) return soft::softOp(a, b);                          \
        return Real::FromLongDouble(a.ToLongDouble() op b.ToLongDouble());                    \
    }
#else
#define QKT_REAL_OP(op, softOp) \
    constexpr Real operator op(Real a, Real b) { return soft::softOp(a, b); }
#endif
QKT_REAL_OP(+, Add)
QKT_REAL_OP(-, Sub)
QKT_REAL_OP(*, Mul)
QKT_REAL_OP(/, Div)
#undef QKT_REAL_OP

constexpr bool operator==(Real a, Real b)
{
#if QKT_REAL_X87
    if (!std::is_constant_evaluated()) return a.ToLongDouble() == b.ToLongDouble();
#endif
    return soft::Equal(a, b);
}
constexpr bool operator<(Real a, Real b)
{
#if QKT_REAL_X87
    if (!std::is_constant_evaluated()) return a.ToLongDouble() < b.ToLongDouble();
#endif
    return soft::Less(a, b);
}

// A decimal constant digits × 10^exponent10, correctly rounded at compile
// time: digits and 10^|exponent10| are exact (|exponent10| <= 27), so one
// rounded operation gives the nearest real.
constexpr Real DecimalConstant(std::uint64_t digits, int exponent10)
{
    Real power = 1;
    for (int i = 0; i < (exponent10 < 0 ? -exponent10 : exponent10); ++i) power = soft::Mul(power, Real(10));
    return exponent10 < 0 ? soft::Div(Real(digits), power) : soft::Mul(Real(digits), power);
}

}  // namespace qkt

using qkt::Real;
