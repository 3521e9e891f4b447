// Thin wrappers around the long-double library functions that the compute
// engine uses. Each one detects a domain error, a pole or an overflow and
// reports it through _matherrl, which sets i_errno; underflow is no error.
// Nothing here reads errno or lets the C library print anything.
#pragma once

namespace qkt {

// What went wrong in one library call. The hook does not examine it.
struct MathError {
    enum Kind { Domain, Pole, Overflow };
    Kind type;
    const char* name;    // the library function, "powl"
    long double arg1, arg2;
    long double retval;  // what the library returned; the wrapper returns it
};

// The error hook: sets i_errno to 1 and returns 1 (the error is handled).
// In a namespace because a global name with a leading underscore belongs to
// the C++ implementation.
int _matherrl(MathError* e);

}  // namespace qkt

long double CALC_powl(long double x, long double y);
long double CALC_sinl(long double x);
long double CALC_cosl(long double x);
long double CALC_tanl(long double x);
long double CALC_asinl(long double x);
long double CALC_acosl(long double x);
long double CALC_atanl(long double x);
long double CALC_log10l(long double x);
long double CALC_logl(long double x);
long double CALC_sqrtl(long double x);
long double CALC_expl(long double x);
long double CALC_sinhl(long double x);
long double CALC_coshl(long double x);
long double CALC_tanhl(long double x);
long double CALC_asinhl(long double x);
long double CALC_acoshl(long double x);
long double CALC_atanhl(long double x);
long double CALC_hypotl(long double x, long double y);
