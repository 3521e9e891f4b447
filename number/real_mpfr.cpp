/*
 * Carries values between Real and MPFR. RealRange swaps MPFR's exponent limits for the x87's and
 * restores them when destroyed. RealFromMpfr needs those limits still in force, since it finishes
 * the rounding.
 */
#include "number/real_mpfr.h"

namespace qkt {

RealRange::RealRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax())
{
    mpfr_set_emin(kRealEmin);
    mpfr_set_emax(kRealEmax);
}

RealRange::~RealRange()
{
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
}

void RealToMpfr(mpfr_ptr out, Real x)
{
    if (IsNan(x)) {
        mpfr_set_nan(out);
        return;
    }
    if (IsInf(x)) {
        mpfr_set_inf(out, SignBit(x) ? -1 : 1);
        return;
    }
    const soft::Parts p = soft::Unpack(x);
    if (p.m == 0) {
        mpfr_set_zero(out, p.negative ? -1 : 1);
        return;
    }
    mpfr_set_uj_2exp(out, p.m, p.e - soft::kBias - 63, MPFR_RNDN);
    if (p.negative) mpfr_neg(out, out, MPFR_RNDN);
}

Real RealFromMpfr(mpfr_ptr v, int ternary)
{
    ternary = mpfr_check_range(v, ternary, MPFR_RNDN);
    // A subnormal keeps fewer than 64 bits; the ternary value tells on which side the exact value
    // lies, which prevents a double rounding.
    mpfr_subnormalize(v, ternary, MPFR_RNDN);
    if (mpfr_nan_p(v)) return kRealIndefinite;
    const bool negative = mpfr_signbit(v) != 0;
    if (mpfr_inf_p(v)) return negative ? -kRealInfinity : kRealInfinity;
    if (mpfr_zero_p(v)) return negative ? -Real(0) : Real(0);
    // |v| = 0.1... × 2^exponent: its 64 bits as an integer, then scaled.
    const mpfr_exp_t exponent = mpfr_get_exp(v);
    MPFR_DECL_INIT(scaled, kRealPrecision);
    mpfr_abs(scaled, v, MPFR_RNDN);
    // Exponent 64 turns the significand into an integer in [2^63, 2^64). For v = 1 the exponent is
    // 1, m is 2^63 and Ldexp scales by -63.
    mpfr_set_exp(scaled, 64);
    const Real m = Real(static_cast<std::uint64_t>(mpfr_get_uj(scaled, MPFR_RNDZ)));
    const Real r = Ldexp(m, static_cast<int>(exponent - 64));
    return negative ? -r : r;
}

}  // namespace qkt
