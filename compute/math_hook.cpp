/*
 * Each wrapper gets a value and a fault from its qkt function and passes both through Checked,
 * which reports a fault to i_errno by way of _matherrl. Nothing here clears i_errno, so a caller
 * that tests it afterwards, as Power does, needs it zeroed beforehand.
 */
#include "compute/math_hook.h"

#include "frame/calc_globals.h"
#include "number/real_functions.h"

namespace qkt {

int _matherrl(MathError* /*e*/)
{
    i_errno = 1;
    return 1;
}

}  // namespace qkt

namespace {

// Hands a fault of one finished call to the hook.
Real Checked(const char* name, qkt::RealResult r, Real a1, Real a2)
{
    qkt::MathError::Kind kind = qkt::MathError::Domain;
    switch (r.fault) {
    // Leaves i_errno untouched, so an error from an earlier call stays set.
    case qkt::RealFault::None: return r.value;
    case qkt::RealFault::Domain: kind = qkt::MathError::Domain; break;
    case qkt::RealFault::Pole: kind = qkt::MathError::Pole; break;
    case qkt::RealFault::Overflow: kind = qkt::MathError::Overflow; break;
    }
    qkt::MathError e{kind, name, a1, a2, r.value};
    qkt::_matherrl(&e);
    // The result comes from r, so a change the hook made to e.retval would not reach the caller.
    return r.value;
}

}  // namespace

Real CALC_powl(Real x, Real y) { return Checked("powl", qkt::RealPow(x, y), x, y); }
Real CALC_hypotl(Real x, Real y) { return Checked("hypotl", qkt::RealHypot(x, y), x, y); }

// CALC_WRAP_1(sin, RealSin) defines CALC_sinl, which calls qkt::RealSin and reports as "sinl",
// with 0 for the absent second argument.
#define CALC_WRAP_1(fn, real) \
    Real CALC_##fn##l(Real x) { return Checked(#fn "l", qkt::real(x), x, 0); }

CALC_WRAP_1(sin, RealSin)
CALC_WRAP_1(cos, RealCos)
CALC_WRAP_1(tan, RealTan)
CALC_WRAP_1(asin, RealAsin)
CALC_WRAP_1(acos, RealAcos)
CALC_WRAP_1(atan, RealAtan)
CALC_WRAP_1(log10, RealLog10)
CALC_WRAP_1(log, RealLn)
CALC_WRAP_1(sqrt, RealSqrt)
CALC_WRAP_1(exp, RealExp)
CALC_WRAP_1(sinh, RealSinh)
CALC_WRAP_1(cosh, RealCosh)
CALC_WRAP_1(tanh, RealTanh)
CALC_WRAP_1(asinh, RealAsinh)
CALC_WRAP_1(acosh, RealAcosh)
CALC_WRAP_1(atanh, RealAtanh)

#undef CALC_WRAP_1
