#include "compute/math_hook.h"

#include <cfenv>
#include <cmath>

#include "frame/calc_globals.h"

namespace qkt {

int _matherrl(MathError* /*e*/)
{
    i_errno = 1;
    return 1;
}

}  // namespace qkt

namespace {

// WebAssembly has no floating-point exception flags; there the results tell.
#ifdef FE_INVALID
constexpr int kInvalid = FE_INVALID, kDivByZero = FE_DIVBYZERO, kOverflow = FE_OVERFLOW;
#else
constexpr int kInvalid = 0, kDivByZero = 0, kOverflow = 0;
#endif
constexpr int kErrorFlags = kInvalid | kDivByZero | kOverflow;

// Classifies one finished call by the exception flags it raised and, as a
// second opinion that does not depend on the floating-point environment, by
// its result: in round-to-nearest a domain error gives a NaN, and a pole or an
// overflow gives an infinity from finite arguments.
long double Checked(const char* name, long double r, int raised, long double a1, long double a2)
{
    const bool finiteArgs = std::isfinite(a1) && std::isfinite(a2);
    bool error = true;
    qkt::MathError::Kind kind = qkt::MathError::Domain;
    if (raised & kDivByZero) {
        kind = qkt::MathError::Pole;
    } else if (raised & kOverflow) {
        kind = qkt::MathError::Overflow;
    } else if (raised & kInvalid) {
        kind = qkt::MathError::Domain;
    } else if (std::isnan(r)) {
        kind = qkt::MathError::Domain;
    } else if (std::isinf(r) && finiteArgs) {
        kind = qkt::MathError::Overflow;
    } else {
        error = false;
    }
    if (error) {
        qkt::MathError e{kind, name, a1, a2, r};
        qkt::_matherrl(&e);
    }
    return r;
}

template <class F>
long double Call1(const char* name, F f, long double x)
{
    std::feclearexcept(kErrorFlags);
    const long double r = f(x);
    const int raised = std::fetestexcept(kErrorFlags);
    return Checked(name, r, raised, x, 0.0L);
}

template <class F>
long double Call2(const char* name, F f, long double x, long double y)
{
    std::feclearexcept(kErrorFlags);
    const long double r = f(x, y);
    const int raised = std::fetestexcept(kErrorFlags);
    return Checked(name, r, raised, x, y);
}

}  // namespace

long double CALC_powl(long double x, long double y)
{
    return Call2("powl", [](long double a, long double b) { return std::pow(a, b); }, x, y);
}

long double CALC_hypotl(long double x, long double y)
{
    return Call2("hypotl", [](long double a, long double b) { return std::hypot(a, b); }, x, y);
}

// One wrapper per function. A lambda calls it, because the address of a
// standard library function may not be taken.
#define CALC_WRAP_1(fn) \
    long double CALC_##fn##l(long double x) { return Call1(#fn "l", [](long double v) { return std::fn(v); }, x); }

CALC_WRAP_1(sin)
CALC_WRAP_1(cos)
CALC_WRAP_1(tan)
CALC_WRAP_1(asin)
CALC_WRAP_1(acos)
CALC_WRAP_1(atan)
CALC_WRAP_1(log10)
CALC_WRAP_1(log)
CALC_WRAP_1(sqrt)
CALC_WRAP_1(exp)
CALC_WRAP_1(sinh)
CALC_WRAP_1(cosh)
CALC_WRAP_1(tanh)
CALC_WRAP_1(asinh)
CALC_WRAP_1(acosh)
CALC_WRAP_1(atanh)

#undef CALC_WRAP_1
