/*
 * Computes most functions by loading the arguments into 64-bit MPFR variables, running one MPFR
 * function and converting its result back. Both Call overloads pass the result and its ternary
 * value to Finish, which reads the fault from MPFR's flags. Those flags are sticky, so they are
 * cleared between loading and computing. The square root bypasses MPFR.
 */
#include "number/real_functions.h"

#include "number/real_mpfr.h"

namespace qkt {

namespace {

RealResult Finish(mpfr_ptr r, int ternary)
{
    // Converted before the flags are read, as the conversion's range check can itself raise
    // overflow. An exp of 12000, about 2^17312, becomes infinity with Overflow; an exp of infinity
    // raises no flag and gives None.
    const Real value = RealFromMpfr(r, ternary);
    RealFault fault = RealFault::None;
    if (mpfr_nanflag_p()) {
        fault = RealFault::Domain;
    } else if (mpfr_divby0_p()) {
        fault = RealFault::Pole;
    } else if (mpfr_overflow_p()) {
        fault = RealFault::Overflow;
    }
    return {value, fault};
}

RealResult Call(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), Real x)
{
    // Must outlive Finish, whose conversion rounds against the exponent limits set here; the
    // destructor runs after the return value is built.
    RealRange range;
    MPFR_DECL_INIT(a, kRealPrecision);
    MPFR_DECL_INIT(r, kRealPrecision);
    RealToMpfr(a, x);
    mpfr_clear_flags();
    return Finish(r, f(r, a, MPFR_RNDN));
}

RealResult Call(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), Real x, Real y)
{
    RealRange range;
    MPFR_DECL_INIT(a, kRealPrecision);
    MPFR_DECL_INIT(b, kRealPrecision);
    MPFR_DECL_INIT(r, kRealPrecision);
    RealToMpfr(a, x);
    RealToMpfr(b, y);
    mpfr_clear_flags();
    return Finish(r, f(r, a, b, MPFR_RNDN));
}

}  // namespace

RealResult RealLn(Real x) { return Call(mpfr_log, x); }
RealResult RealLog10(Real x) { return Call(mpfr_log10, x); }
RealResult RealExp(Real x) { return Call(mpfr_exp, x); }
RealResult RealPow(Real x, Real y) { return Call(mpfr_pow, x, y); }
RealResult RealSin(Real x) { return Call(mpfr_sin, x); }
RealResult RealCos(Real x) { return Call(mpfr_cos, x); }
RealResult RealTan(Real x) { return Call(mpfr_tan, x); }
RealResult RealAsin(Real x) { return Call(mpfr_asin, x); }
RealResult RealAcos(Real x) { return Call(mpfr_acos, x); }
RealResult RealAtan(Real x) { return Call(mpfr_atan, x); }
RealResult RealAtan2(Real y, Real x) { return Call(mpfr_atan2, y, x); }
RealResult RealSinh(Real x) { return Call(mpfr_sinh, x); }
RealResult RealCosh(Real x) { return Call(mpfr_cosh, x); }
RealResult RealTanh(Real x) { return Call(mpfr_tanh, x); }
RealResult RealAsinh(Real x) { return Call(mpfr_asinh, x); }
RealResult RealAcosh(Real x) { return Call(mpfr_acosh, x); }
RealResult RealAtanh(Real x) { return Call(mpfr_atanh, x); }
RealResult RealHypot(Real x, Real y) { return Call(mpfr_hypot, x, y); }
// The square root is the arithmetic's own, correctly rounded already.
RealResult RealSqrt(Real x)
{
    // -0 is not below 0, so it passes to Sqrt and comes back as -0 without a fault, while
    // -infinity is a domain error.
    const bool domain = IsNan(x) || x < Real(0);
    return {domain ? kRealIndefinite : Sqrt(x), domain ? RealFault::Domain : RealFault::None};
}

}  // namespace qkt
