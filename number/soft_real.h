// The software x87 arithmetic on 128-bit integers: every result is the
// exact one rounded once to nearest even, with the FPU's subnormals,
// overflow to infinity, default NaN for an invalid operation and its rules
// for which NaN operand propagates. Included by real.h only.
#pragma once

#include <bit>  // std::countl_zero
#include <cstdint>

namespace qkt::soft {

using u128 = unsigned __int128;

// std::bit_cast, which not every C++ library we build with has yet.
template <class To, class From>
constexpr To BitCast(From from)
{
    return __builtin_bit_cast(To, from);
}

constexpr int kBias = 16383;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;
constexpr std::uint64_t kQuietBit = 0x4000000000000000ULL;

// A finite operand: value = m × 2^(e - kBias - 63), e >= 1 (a subnormal's
// exponent field 0 counts as 1).
struct Parts {
    bool negative;
    std::int32_t e;
    std::uint64_t m;
};

constexpr Parts Unpack(Real x)
{
    const std::int32_t field = x.SignExponent() & 0x7FFF;
    return {(x.SignExponent() & 0x8000) != 0, field == 0 ? 1 : field, x.Significand()};
}

constexpr int LeadingZeros(u128 v)
{
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

constexpr Real Zero(bool negative) { return Real::FromBits(negative ? 0x8000 : 0, 0); }
constexpr Real Infinity(bool negative) { return Real::FromBits(negative ? 0xFFFF : 0x7FFF, kIntegerBit); }
constexpr Real Quiet(Real x) { return Real::FromBits(x.SignExponent(), x.Significand() | kQuietBit); }
constexpr bool IsSignaling(Real x) { return !(x.Significand() & kQuietBit); }
// Encodings the FPU refuses as operands (an exponent without the integer
// bit: unnormals, pseudo-infinities, pseudo-NaNs).
constexpr bool Unsupported(Real x) { return (x.SignExponent() & 0x7FFF) != 0 && !(x.Significand() & kIntegerBit); }

// The NaN of an operation with a NaN operand, as the FPU picks it: a quiet
// one over a signaling one, else the larger significand, on a tie the
// positive one; it comes back quiet.
constexpr Real PropagateNan(Real a, Real b)
{
    const bool na = IsNan(a), nb = IsNan(b);
    if (na && nb) {
        if (IsSignaling(a) != IsSignaling(b)) return IsSignaling(a) ? Quiet(b) : Quiet(a);
        const std::uint64_t ma = a.Significand() | kQuietBit, mb = b.Significand() | kQuietBit;
        if (ma != mb) return ma > mb ? Quiet(a) : Quiet(b);
        return SignBit(a) ? Quiet(b) : Quiet(a);
    }
    return na ? Quiet(a) : Quiet(b);
}

// value = sig × 2^(e - kBias - 127), its lowest bit possibly standing for
// more bits beyond: rounded once to the format.
constexpr Real RoundPack(bool negative, std::int32_t e, u128 sig)
{
    if (sig == 0) return Zero(negative);
    const int shift = LeadingZeros(sig);
    sig <<= shift;
    e -= shift;
    if (e <= 0) {
        const int right = 1 - e;
        sig = right >= 128 ? u128{1} : (sig >> right) | u128{(sig << (128 - right)) != 0};
        e = 0;
    }
    auto high = static_cast<std::uint64_t>(sig >> 64);
    const auto low = static_cast<std::uint64_t>(sig);
    if (low > kIntegerBit || (low == kIntegerBit && (high & 1))) {
        ++high;
        if (high == 0) {
            high = kIntegerBit;
            ++e;
        } else if (e == 0 && high == kIntegerBit) {
            e = 1;
        }
    }
    if (e >= 0x7FFF) return Infinity(negative);
    return Real::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | e), high);
}

// x / 2^s rounded to nearest even, s >= 0 (it fits: for s >= 1 the
// quotient is below 2^63).
constexpr std::uint64_t RoundShift(std::uint64_t x, int s)
{
    if (s == 0) return x;
    if (s > 64) return 0;
    if (s == 64) return x > kIntegerBit ? 1 : 0;
    const std::uint64_t q = x >> s, r = x & ((std::uint64_t{1} << s) - 1), half = std::uint64_t{1} << (s - 1);
    return (r > half || (r == half && (q & 1))) ? q + 1 : q;
}

// A normal number: the integer bit and an exponent below the specials'.
constexpr bool IsNormal(Real x)
{
    const unsigned field = x.SignExponent() & 0x7FFFu;
    return field - 1 < 0x7FFEu && (x.Significand() & kIntegerBit);
}
constexpr bool IsZero(Real x) { return (x.SignExponent() & 0x7FFF) == 0 && x.Significand() == 0; }

// The fast paths below compute in double or in 64 bits where the result is
// exact there: an exact result needs no rounding, so it is the same real.
// x as a double when it is one exactly and 2^-960 <= |x| < 2^961 (or a
// zero): sums of two such never overflow nor leave the normal doubles.
constexpr bool ExactDouble(Real x, double* d)
{
    const unsigned field = x.SignExponent() & 0x7FFFu;
    const std::uint64_t m = x.Significand();
    const std::uint64_t sign = std::uint64_t{x.SignExponent() & 0x8000u} << 48;
    if (field == 0 && m == 0) {
        *d = BitCast<double>(sign);
        return true;
    }
    if (field - (kBias - 960) > 1920u || !(m & kIntegerBit) || (m & 0x7FF)) return false;
    *d = BitCast<double>(sign | (std::uint64_t{field - kBias + 1023} << 52) | ((m >> 11) & ((1ULL << 52) - 1)));
    return true;
}

// A normal double or a zero, exactly.
constexpr Real FromNormalDouble(double d)
{
    const auto bits = BitCast<std::uint64_t>(d);
    const auto sign = static_cast<std::uint16_t>((bits >> 48) & 0x8000);
    const auto field = static_cast<std::uint16_t>((bits >> 52) & 0x7FF);
    if (field == 0) return Real::FromBits(sign, 0);
    return Real::FromBits(static_cast<std::uint16_t>(sign | (field - 1023 + kBias)),
                          kIntegerBit | (bits << 11));
}

// The whole sum, rounded; out of line, as most sums take ExactSum.
[[gnu::noinline]] constexpr Real AddMagnitudes(Real a, Real b, bool negateB)
{
    if (Unsupported(a) || Unsupported(b)) return kRealIndefinite;
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    Parts pa = Unpack(a), pb = Unpack(b);
    pb.negative ^= negateB;
    if (IsInf(a) || IsInf(b)) {
        if (IsInf(a) && IsInf(b) && pa.negative != pb.negative) return kRealIndefinite;
        return IsInf(a) ? a : Infinity(pb.negative);
    }
    if (pa.m == 0 && pb.m == 0) return Zero(pa.negative && pb.negative);
    if (pa.e < pb.e || (pa.e == pb.e && pa.m < pb.m)) {
        const Parts t = pa;
        pa = pb;
        pb = t;
    }
    const u128 big = u128{pa.m} << 62;
    u128 small = u128{pb.m} << 62;
    const int d = pa.e - pb.e;
    if (d >= 128) {
        small = small != 0;
    } else if (d > 0) {
        small = (small >> d) | u128{(small << (128 - d)) != 0};
    }
    if (pa.negative == pb.negative) return RoundPack(pa.negative, pa.e + 2, big + small);
    const u128 diff = big - small;
    return diff == 0 ? Zero(false) : RoundPack(pa.negative, pa.e + 2, diff);
}

// a + b or a - b when both operands and the result are exact doubles.
constexpr bool ExactSum(Real a, Real b, bool negateB, Real* sum)
{
    double da = 0, db = 0;
    if (!ExactDouble(a, &da) || !ExactDouble(b, &db)) return false;
    if (negateB) db = -db;
    // TwoSum: err is the exact rounding error of s.
    const double s = da + db, bv = s - da, err = (da - (s - bv)) + (db - bv);
    if (err != 0) return false;
    *sum = FromNormalDouble(s);
    return true;
}

constexpr Real Add(Real a, Real b)
{
    Real sum;
    return ExactSum(a, b, false, &sum) ? sum : AddMagnitudes(a, b, false);
}
constexpr Real Sub(Real a, Real b)
{
    Real sum;
    return ExactSum(a, b, true, &sum) ? sum : AddMagnitudes(a, b, true);
}

// The whole product, rounded; out of line, as most products that a
// calculator makes are exact.
[[gnu::noinline]] constexpr Real MulRounded(Real a, Real b)
{
    if (Unsupported(a) || Unsupported(b)) return kRealIndefinite;
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    const Parts pa = Unpack(a), pb = Unpack(b);
    const bool negative = pa.negative != pb.negative;
    if (IsInf(a) || IsInf(b)) {
        if ((IsFinite(a) && pa.m == 0) || (IsFinite(b) && pb.m == 0)) return kRealIndefinite;
        return Infinity(negative);
    }
    return RoundPack(negative, pa.e + pb.e - kBias + 1, u128{pa.m} * pb.m);
}

constexpr Real Mul(Real a, Real b)
{
    const auto signBit = static_cast<std::uint16_t>((a.SignExponent() ^ b.SignExponent()) & 0x8000);
    if (IsNormal(a) && IsNormal(b)) {
        // Both significands without their trailing zeros: a product of at
        // most 64 bits is exact.
        const int ta = std::countr_zero(a.Significand()), tb = std::countr_zero(b.Significand());
        if (ta + tb >= 64) {
            const std::uint64_t p = (a.Significand() >> ta) * (b.Significand() >> tb);
            const int z = std::countl_zero(p);
            const int e = (a.SignExponent() & 0x7FFF) + (b.SignExponent() & 0x7FFF) - kBias - 63 + ta + tb - z;
            if (e >= 1 && e <= 0x7FFE) return Real::FromBits(static_cast<std::uint16_t>(signBit | e), p << z);
        }
    } else if ((IsZero(a) && (IsNormal(b) || IsZero(b))) || (IsZero(b) && IsNormal(a))) {
        return Real::FromBits(signBit, 0);
    }
    return MulRounded(a, b);
}

constexpr Real Div(Real a, Real b)
{
    if (Unsupported(a) || Unsupported(b)) return kRealIndefinite;
    if (IsNan(a) || IsNan(b)) return PropagateNan(a, b);
    Parts pa = Unpack(a), pb = Unpack(b);
    const bool negative = pa.negative != pb.negative;
    if (IsInf(a)) return IsInf(b) ? kRealIndefinite : Infinity(negative);
    if (IsInf(b)) return Zero(negative);
    if (pb.m == 0) return pa.m == 0 ? kRealIndefinite : Infinity(negative);
    if (pa.m == 0) return Zero(negative);
    const int za = std::countl_zero(pa.m), zb = std::countl_zero(pb.m);
    pa.m <<= za;
    pa.e -= za;
    pb.m <<= zb;
    pb.e -= zb;
    const u128 n = u128{pa.m} << 64;
    const u128 q1 = n / pb.m, r1 = n % pb.m;
    const u128 q2 = (r1 << 8) / pb.m, r2 = (r1 << 8) % pb.m;
    const u128 q = (((q1 << 8) | q2) << 1) | u128{r2 != 0};
    return RoundPack(negative, pa.e - pb.e + kBias + 54, q);
}

// Sign and magnitude; -0 and +0 alike. A subnormal's exponent counts as
// 1, as its value has it, and its significand is below the normals'.
[[gnu::noinline]] constexpr bool Ordered(Real a, Real b, bool* less, bool* equal)
{
    if (IsNan(a) || IsNan(b) || Unsupported(a) || Unsupported(b)) return false;
    const std::uint64_t ma = a.Significand(), mb = b.Significand();
    if (ma == 0 && mb == 0) {
        *less = false;
        *equal = true;
        return true;
    }
    const unsigned fa = a.SignExponent() & 0x7FFFu, fb = b.SignExponent() & 0x7FFFu;
    const unsigned ea = fa == 0 ? 1 : fa, eb = fb == 0 ? 1 : fb;
    const bool na = SignBit(a), nb = SignBit(b);
    const bool sameMagnitude = ea == eb && ma == mb;
    const bool smaller = ea < eb || (ea == eb && ma < mb);
    *equal = sameMagnitude && na == nb;
    if (na != nb) {
        *less = na;
    } else {
        *less = na ? !smaller && !sameMagnitude : smaller;
    }
    return true;
}
constexpr bool Less(Real a, Real b)
{
    if (IsNormal(a) && IsNormal(b)) {
        const bool na = SignBit(a), nb = SignBit(b);
        if (na != nb) return na;
        const unsigned fa = a.SignExponent() & 0x7FFFu, fb = b.SignExponent() & 0x7FFFu;
        const std::uint64_t ma = a.Significand(), mb = b.Significand();
        return na ? fa > fb || (fa == fb && ma > mb) : fa < fb || (fa == fb && ma < mb);
    }
    bool less = false, equal = false;
    return Ordered(a, b, &less, &equal) && less;
}
constexpr bool Equal(Real a, Real b)
{
    // Equal values have one significand (0 for the zeros), normals one encoding.
    if (a.Significand() != b.Significand()) return false;
    if (a.SignExponent() == b.SignExponent() && IsNormal(a)) return true;
    bool less = false, equal = false;
    return Ordered(a, b, &less, &equal) && equal;
}

// Every 64-bit integer is exact: only the point moves.
constexpr Real FromMagnitude(bool negative, std::uint64_t v)
{
    if (v == 0) return Zero(false);
    const int z = std::countl_zero(v);
    return Real::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (kBias + 63 - z)), v << z);
}
constexpr Real FromUint64(std::uint64_t v) { return FromMagnitude(false, v); }
constexpr Real FromInt64(std::int64_t v)
{
    return FromMagnitude(v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
}

constexpr Real FromDouble(double d)
{
    const auto bits = BitCast<std::uint64_t>(d);
    const bool negative = bits >> 63;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (field == 0x7FF) {
        if (fraction == 0) return Infinity(negative);
        // Loading a signaling NaN quiets it.
        return Real::FromBits(negative ? 0xFFFF : 0x7FFF, kIntegerBit | kQuietBit | (fraction << 11));
    }
    if (field != 0) return FromNormalDouble(d);
    if (fraction == 0) return Zero(negative);
    const std::uint64_t m = field == 0 ? fraction : fraction | (1ULL << 52);
    // d = m × 2^(max(field, 1) - 1075)
    return RoundPack(negative, (field == 0 ? 1 : field) - 1075 + kBias + 127, m);
}

constexpr double ToDouble(Real a)
{
    const bool negative = SignBit(a);
    const std::uint64_t sign = negative ? 1ULL << 63 : 0;
    if (Unsupported(a)) return BitCast<double>(0xFFF8000000000000ULL);
    if (IsNan(a)) return BitCast<double>(sign | 0x7FF8000000000000ULL | ((a.Significand() >> 11) & ((1ULL << 52) - 1)));
    if (IsInf(a)) return BitCast<double>(sign | 0x7FF0000000000000ULL);
    Parts p = Unpack(a);
    if (p.m == 0) return BitCast<double>(sign);
    const int z = std::countl_zero(p.m);
    p.m <<= z;
    // value in [2^exponent, 2^(exponent + 1))
    const int exponent = p.e - z - kBias;
    if (exponent > 1023) return BitCast<double>(sign | 0x7FF0000000000000ULL);
    const int shift = exponent >= -1022 ? 11 : 11 + (-1022 - exponent);
    auto kept = RoundShift(p.m, shift);
    if (exponent < -1022) return BitCast<double>(sign | kept);  // 2^52 becomes the least normal
    std::uint64_t field = static_cast<std::uint64_t>(exponent + 1023);
    if (kept == (1ULL << 53)) {
        kept >>= 1;
        ++field;
    }
    if (field >= 0x7FF) return BitCast<double>(sign | 0x7FF0000000000000ULL);
    return BitCast<double>(sign | (field << 52) | (kept & ((1ULL << 52) - 1)));
}

}  // namespace qkt::soft
