// The functions of the calculator in Real, correctly rounded through GNU
// MPFR (64 bits, the x87's exponent range, subnormals): the same result on
// every target, the nearest Real to the exact value. Each tells what went
// wrong, the way C's math library reports it: a domain error (the result is
// the default NaN), a pole or an overflow from finite arguments (an
// infinity). A NaN argument gives a NaN, reported as a domain error.
#pragma once

#include "number/real.h"

namespace qkt {

enum class RealFault { None, Domain, Pole, Overflow };

struct RealResult {
    Real value;
    RealFault fault;
};

RealResult RealLn(Real x);
RealResult RealLog10(Real x);
RealResult RealExp(Real x);
RealResult RealPow(Real x, Real y);  // C's pow for the special cases
RealResult RealSin(Real x);          // radians, reduced exactly
RealResult RealCos(Real x);
RealResult RealTan(Real x);
RealResult RealAsin(Real x);
RealResult RealAcos(Real x);
RealResult RealAtan(Real x);
RealResult RealAtan2(Real y, Real x);
RealResult RealSinh(Real x);
RealResult RealCosh(Real x);
RealResult RealTanh(Real x);
RealResult RealAsinh(Real x);
RealResult RealAcosh(Real x);
RealResult RealAtanh(Real x);
RealResult RealHypot(Real x, Real y);
RealResult RealSqrt(Real x);

}  // namespace qkt
