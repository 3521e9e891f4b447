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

// x / 2^s rounded to nearest even, s >= 0.
constexpr u128 RoundShift(u128 x, int s)
{
    if (s == 0) return x;
    if (s > 128) return 0;
    if (s == 128) return x > (u128{1} << 127) ? 1 : 0;
    const u128 q = x >> s, r = x & ((u128{1} << s) - 1), half = u128{1} << (s - 1);
    return (r > half || (r == half && (q & 1))) ? q + 1 : q;
}

constexpr Real AddMagnitudes(Real a, Real b, bool negateB)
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

constexpr Real Add(Real a, Real b) { return AddMagnitudes(a, b, false); }
constexpr Real Sub(Real a, Real b) { return AddMagnitudes(a, b, true); }

constexpr Real Mul(Real a, Real b)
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

// Sign and magnitude as one ordered key; -0 and +0 alike.
constexpr bool Ordered(Real a, Real b, bool* less, bool* equal)
{
    if (IsNan(a) || IsNan(b) || Unsupported(a) || Unsupported(b)) return false;
    const Parts pa = Unpack(a), pb = Unpack(b);
    const u128 ka = (u128(pa.m == 0 ? 0 : pa.e) << 64) | pa.m, kb = (u128(pb.m == 0 ? 0 : pb.e) << 64) | pb.m;
    if (ka == 0 && kb == 0) {
        *less = false;
        *equal = true;
        return true;
    }
    *equal = ka == kb && pa.negative == pb.negative;
    if (pa.negative != pb.negative) {
        *less = pa.negative;
    } else {
        *less = pa.negative ? ka > kb : ka < kb;
    }
    return true;
}
constexpr bool Less(Real a, Real b)
{
    bool less = false, equal = false;
    return Ordered(a, b, &less, &equal) && less;
}
constexpr bool Equal(Real a, Real b)
{
    bool less = false, equal = false;
    return Ordered(a, b, &less, &equal) && equal;
}

constexpr Real FromUint64(std::uint64_t v) { return RoundPack(false, kBias + 127, v); }
constexpr Real FromInt64(std::int64_t v)
{
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return RoundPack(v < 0, kBias + 127, magnitude);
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
    if (field == 0 && fraction == 0) return Zero(negative);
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
    auto kept = static_cast<std::uint64_t>(RoundShift(p.m, shift));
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
