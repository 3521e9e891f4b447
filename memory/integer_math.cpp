// 64-bit two's-complement work on 80-bit reals. Every value is reduced to a
// finite range before it is converted to an integer type, so no conversion
// can leave the range of its target.
#include "memory/integer_math.h"

#include <cmath>

#include "frame/calc_globals.h"

namespace {

// 2^32 and 2^64 are exact in extended precision.
const long double kTwo32 = std::ldexp(1.0L, 32);
const long double kTwo64 = std::ldexp(1.0L, 64);

std::uint32_t LowBits(long double v)
{
    // v lies strictly between -2^32 and 2^32 here (a reduced value divided by
    // or reduced modulo 2^32), so the conversion to a signed 64-bit integer is
    // exact; the narrowing to 32 bits is modular.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(v));
}

std::uint64_t ToBits(long double x)
{
    std::uint32_t high = 0, low = 0;
    CALC_DOUBLETOEXTRALONG(x, &high, &low);
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

long double FromBits(std::uint64_t bits)
{
    return CALC_EXTRALONGTODOUBLE(static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits));
}

}  // namespace

void CALC_DOUBLETOEXTRALONG(long double x, std::uint32_t* high, std::uint32_t* low)
{
    // A value that is not a number or is infinite has no integer part: it
    // becomes the pattern 0.
    if (!std::isfinite(x)) {
        *high = 0;
        *low = 0;
        return;
    }
    // The addition comes before the truncation, so it rounds negative
    // fractions (-1.5 becomes 2^64 - 2).
    if (x < 0.0L) x = x + kTwo64;
    x = std::trunc(x);
    x = CALC_DOUBLEMODULO(x, kTwo64);
    *low = LowBits(CALC_DOUBLEMODULO(x, kTwo32));
    *high = LowBits(std::trunc(x / kTwo32));
}

long double CALC_EXTRALONGTODOUBLE(std::uint32_t high, std::uint32_t low)
{
    long double v = kTwo32 * static_cast<long double>(high) + static_cast<long double>(low);
    if (high & 0x80000000u) v = -(kTwo64 - v);
    return v;
}

long double CALC_DOUBLEAND(long double a, long double b) { return FromBits(ToBits(a) & ToBits(b)); }

long double CALC_DOUBLEOR(long double a, long double b) { return FromBits(ToBits(a) | ToBits(b)); }

long double CALC_DOUBLEXOR(long double a, long double b) { return FromBits(ToBits(a) ^ ToBits(b)); }

long double CALC_DOUBLENOT(long double a) { return FromBits(~ToBits(a)); }

long double CALC_DOUBLELSH(long double a) { return FromBits(ToBits(a) << 1); }

// A logical shift: a zero enters at bit 63.
long double CALC_DOUBLERSH(long double a) { return FromBits(ToBits(a) >> 1); }

long double CALC_DOUBLEMODULO(long double a, long double b)
{
    const long double q = a / b;
    const long double t = std::trunc(q);
    const long double product = b * t;
    return a - product;
}

long double CALC_PRODNP(long double n, long double p)
{
    long double result = 1.0L;
    if (p == 0.0L) return 1.0L;
    if (n == 0.0L) return 1.0L;
    if (p > n) {
        // The callers check their operands, so this is a programming error;
        // the box is shown and the calculator goes on.
        CALC_ErrorBox(72, kModuleMemory);
        return 1.0L;
    }
    while (p < n) {
        result = result * n;
        n = n - 1.0L;
        // Once the product is 0 or beyond the range it cannot come back, and
        // for a huge n the decrement would change nothing: stop there.
        if (result == 0.0L || !std::isfinite(result)) break;
    }
    return result;
}
