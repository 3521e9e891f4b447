// Real in GNU MPFR: 64 bits of precision and the x87's exponent range, so
// that an MPFR result rounded to nearest and subnormalized is the Real
// nearest to the exact value. For the number module and its tests.
#pragma once

#include <cstdint>

#include <mpfr.h>

#include "number/real.h"

namespace qkt {

constexpr mpfr_prec_t kRealPrecision = 64;
// MPFR's significands lie in [1/2, 1): the x87's largest finite number is
// below 2^16384, its least subnormal 2^-16445.
constexpr mpfr_exp_t kRealEmin = -16444;
constexpr mpfr_exp_t kRealEmax = 16384;

// While it lives, MPFR rounds to the x87's exponent range.
class RealRange {
public:
    RealRange();
    ~RealRange();
    RealRange(const RealRange&) = delete;
    RealRange& operator=(const RealRange&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

// x exactly (out needs at least 64 bits of precision).
void RealToMpfr(mpfr_ptr out, Real x);
// v, the result of an MPFR operation rounded to nearest with that ternary
// value inside a RealRange, rounded once to a Real. A NaN is the default NaN.
Real RealFromMpfr(mpfr_ptr v, int ternary);

}  // namespace qkt
