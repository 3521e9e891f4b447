// 64-bit two's-complement work on 80-bit reals. Every value is reduced to a
// finite range before it is converted to an integer type, so no conversion
// can leave the range of its target.
#include "memory/integer_math.h"

#include "frame/calc_globals.h"

namespace {

// 2^32 and 2^64 are exact in extended precision.
constexpr Real kTwo32 = Real(std::uint64_t{1} << 32);
constexpr Real kTwo64 = Real(18446744073709551616.0);

std::uint32_t LowBits(Real v)
{
    // v lies strictly between -2^32 and 2^32 here (a reduced value divided by
    // or reduced modulo 2^32), so the conversion to a signed 64-bit integer is
    // exact; the narrowing to 32 bits is modular.
    return static_cast<std::uint32_t>(qkt::ToInt64Trunc(v));
}

std::uint64_t ToBits(Real x)
{
    std::uint32_t high = 0, low = 0;
    CALC_DOUBLETOEXTRALONG(x, &high, &low);
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

Real FromBits(std::uint64_t bits)
{
    return CALC_EXTRALONGTODOUBLE(static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits));
}

}  // namespace

void CALC_DOUBLETOEXTRALONG(Real x, std::uint32_t* high, std::uint32_t* low)
{
    // A value that is not a number or is infinite has no integer part: it
    // becomes the pattern 0.
    if (!qkt::IsFinite(x)) {
        *high = 0;
        *low = 0;
        return;
    }
    // The addition comes before the truncation, and in the 80-bit format
    // the sum of a negative fraction and 2^64 is rounded to an integer (the
    // steps between 2^63 and 2^64 are 1, above 2): -1.5 becomes 2^64 - 2 (to
    // even), -0.1 becomes 2^64 and so the pattern 0.
    if (x < 0) x = x + kTwo64;
    x = qkt::Trunc(x);
    x = CALC_DOUBLEMODULO(x, kTwo64);
    *low = LowBits(CALC_DOUBLEMODULO(x, kTwo32));
    *high = LowBits(qkt::Trunc(x / kTwo32));
}

Real CALC_EXTRALONGTODOUBLE(std::uint32_t high, std::uint32_t low)
{
    Real v = kTwo32 * Real(high) + Real(low);
    if (high & 0x80000000u) v = -(kTwo64 - v);
    return v;
}

Real CALC_DOUBLEAND(Real a, Real b) { return FromBits(ToBits(a) & ToBits(b)); }

Real CALC_DOUBLEOR(Real a, Real b) { return FromBits(ToBits(a) | ToBits(b)); }

Real CALC_DOUBLEXOR(Real a, Real b) { return FromBits(ToBits(a) ^ ToBits(b)); }

Real CALC_DOUBLENOT(Real a) { return FromBits(~ToBits(a)); }

Real CALC_DOUBLELSH(Real a) { return FromBits(ToBits(a) << 1); }

// A logical shift: a zero enters at bit 63.
Real CALC_DOUBLERSH(Real a) { return FromBits(ToBits(a) >> 1); }

Real CALC_DOUBLEMODULO(Real a, Real b)
{
    const Real q = a / b;
    const Real t = qkt::Trunc(q);
    const Real product = b * t;
    return a - product;
}

Real CALC_PRODNP(Real n, Real p)
{
    Real result = 1;
    if (p == 0) return 1;
    if (n == 0) return 1;
    if (p > n) {
        // The callers check their operands, so this is a programming error;
        // the box is shown and the calculator goes on.
        CALC_ErrorBox(72, kModuleMemory);
        return 1;
    }
    while (p < n) {
        result = result * n;
        n = n - 1;
        // Once the product is 0 or beyond the range it cannot come back, and
        // for a huge n the decrement would change nothing: stop there.
        if (result == 0 || !qkt::IsFinite(result)) break;
    }
    return result;
}
