// The functions the compute engine calls, correctly rounded in Real (see
// number/real_functions.h). Each one that meets a domain error, a pole or an
// overflow reports it through _matherrl, which sets i_errno; underflow is no
// error.
#pragma once

#include "number/real.h"

namespace qkt {

// What went wrong in one function call. The hook does not examine it.
struct MathError {
    enum Kind { Domain, Pole, Overflow };
    Kind type;
    const char* name;  // the function, "powl"
    Real arg1, arg2;
    Real retval;       // the result; the wrapper returns it
};

// The error hook: sets i_errno to 1 and returns 1 (the error is handled).
// In a namespace because a global name with a leading underscore belongs to
// the C++ implementation.
int _matherrl(MathError* e);

}  // namespace qkt

Real CALC_powl(Real x, Real y);
Real CALC_sinl(Real x);
Real CALC_cosl(Real x);
Real CALC_tanl(Real x);
Real CALC_asinl(Real x);
Real CALC_acosl(Real x);
Real CALC_atanl(Real x);
Real CALC_log10l(Real x);
Real CALC_logl(Real x);
Real CALC_sqrtl(Real x);
Real CALC_expl(Real x);
Real CALC_sinhl(Real x);
Real CALC_coshl(Real x);
Real CALC_tanhl(Real x);
Real CALC_asinhl(Real x);
Real CALC_acoshl(Real x);
Real CALC_atanhl(Real x);
Real CALC_hypotl(Real x, Real y);
