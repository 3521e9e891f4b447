// The one-operand functions: trigonometry in the angle unit, logarithms,
// powers and roots, parts of a number, percent, RND, factorials, the bitwise
// NOT and shifts, pi and the clearing of the registers. Each reads x and
// leaves its result in the current entry of the operator stack.
#include <cmath>

#include "compute/compute_state.h"
#include "compute/math_hook.h"
#include "memory/integer_math.h"

namespace {

constexpr long double kPercent = 0.01L;
constexpr long double kPi = 3.14159265359L;  // the calculator's own value of pi
constexpr long double kExponentBound = 1023.0L;
constexpr long double kFactorialBound = 170.0L;
constexpr long double kRoundingNoise = 0x1p-50L;  // relative

long double& Entry() { return OperStack[w_StackLevel].dValue; }

// The answer of a successful operation: the current entry.
bool Done(long double value, long double* answer)
{
    Entry() = value;
    *answer = value;
    return true;
}

// A refusal after an explicit check: the error is reported and the request
// answers with its own number.
bool Refuse(UINT message)
{
    CALC_ComputeFail(message);
    return true;
}

// A library function has reported an error through the hook.
bool LibraryFailed()
{
    if (!i_errno) return false;
    CALC_ComputeReport(WM_USER + 214);
    return true;
}

// The library check of a function call: the result, or the error report.
bool Library(long double value, long double* answer)
{
    if (LibraryFailed()) return true;  // the frame's answer stays x
    return Done(value, answer);
}

// An inverse function: the check comes before the division by the unit.
bool Inverse(long double angle, long double* answer)
{
    if (LibraryFailed()) return true;
    return Done(angle / ProfileValue.dAngleUnit, answer);
}

long double Percent(long double x)
{
    if (w_StackLevel == 0) return x * kPercent;
    const tagOPERENTRY& pending = OperStack[w_StackLevel - 1];
    switch (pending.wOperator) {
    case 5:
    case 6: return (pending.dValue * x) * kPercent;  // a percentage of the left operand
    case 7:
    case 8:
    case 9: return x * kPercent;
    default: return x;
    }
}

// Truncation (not rounding) to n decimals. A typed decimal is held a hair
// below its value (1.15 is 1.1499999...), so a fraction that falls short of
// the next step by no more than the noise of the number counts as that step.
long double Round(long double x, WORD n)
{
    long double i = 0.0L;
    const long double f = std::modf(x, &i);
    Entry() = i;
    if (f == 0.0L) return i;
    // The plain library power: its only failure, an overflow for a very
    // large n, means more decimals than the number has.
    const long double scale = std::pow(10.0L, static_cast<long double>(n));
    if (!std::isfinite(scale)) return x;
    long double kept = 0.0L;
    const long double rest = std::fabs(std::modf(f * scale, &kept));
    // A few units in the last place of a double: far below any digit typed or
    // shown, far above what the entry's arithmetic loses.
    const long double noise = std::fabs(x) * scale * kRoundingNoise;
    if (rest != 0.0L && 1.0L - rest <= noise) kept += std::copysign(1.0L, f);
    return i + kept / scale;
}

// Splits a factorial argument: the entry receives its integer part; false
// when it has a fraction or is negative (or is not a number).
bool WholeNonNegative(long double v, long double* whole)
{
    const long double f = std::modf(v, whole);
    return f == 0.0L && v >= 0.0L;
}

bool Factorial(long double x, long double* answer)
{
    long double n = 0.0L;
    const bool whole = WholeNonNegative(x, &n);
    Entry() = n;
    if (!whole) return Refuse(WM_USER + 214);
    if (x > kFactorialBound) return Refuse(WM_USER + 218);
    CALC_ComputeReport(WM_USER + 221);
    return Done(CALC_PRODNP(n, 1.0L), answer);
}

// Cn,r and Pn,r with r = x and n = the INPUT register.
bool Combination(long double x, bool permutations, long double* answer)
{
    long double r = 0.0L;
    const bool rWhole = WholeNonNegative(x, &r);
    Entry() = r;
    if (!rWhole) return Refuse(WM_USER + 214);
    long double n = 0.0L;
    const long double given = d_InputValue;
    const bool nWhole = WholeNonNegative(given, &n);
    // The register itself is truncated, also when a later check fails.
    d_InputValue = n;
    if (!nWhole) return Refuse(WM_USER + 214);
    const long double d = n - r;
    if (d < 0.0L || d > kFactorialBound) return Refuse(WM_USER + 214);
    CALC_ComputeReport(WM_USER + 221);
    const long double nf = CALC_PRODNP(n, 1.0L);
    const long double rf = CALC_PRODNP(r, 1.0L);
    const long double df = CALC_PRODNP(d, 1.0L);
    const long double result = permutations ? nf / df : nf / (rf * df);
    // Only n is unbounded: a factorial beyond the range has no quotient.
    if (!std::isfinite(result)) return Refuse(WM_USER + 218);
    return Done(result, answer);
}

}  // namespace

bool CALC_ScientificOp(const tagUNARYCALL& call, long double* answer)
{
    const long double x = call.request.dNumber;
    const long double unit = ProfileValue.dAngleUnit;
    long double part = 0.0L;
    switch (call.code) {
    case 15: return Done(CALC_DOUBLENOT(x), answer);
    case 16: return Done(CALC_DOUBLELSH(x), answer);
    case 17: return Done(CALC_DOUBLERSH(x), answer);
    case 20: return Library(CALC_sinl(x * unit), answer);
    case 21: return Library(CALC_cosl(x * unit), answer);
    case 22: return Library(CALC_tanl(x * unit), answer);
    case 23: return Inverse(CALC_asinl(x), answer);
    case 24: return Inverse(CALC_acosl(x), answer);
    case 25: return Inverse(CALC_atanl(x), answer);
    case 26: return Library(CALC_log10l(x), answer);
    case 27: return Library(CALC_logl(x), answer);
    case 28: return Library(CALC_sqrtl(x), answer);
    case 29:
        if (x == 0.0L) return Refuse(WM_USER + 214);
        return Done(1.0L / x, answer);
    case 30: return Library(CALC_expl(x), answer);
    case 31: return Done(-x, answer);
    case 32: return Done(x * x, answer);
    case 33:
        if (x > kExponentBound) return Refuse(WM_USER + 218);
        return Library(CALC_powl(10.0L, x), answer);
    case 34: return Done(Percent(x), answer);
    case 38: return Done(kPi, answer);
    case 40: std::modf(x, &part); return Done(part, answer);
    case 41: return Done(std::modf(x, &part), answer);
    case 54: return Done(std::fabs(x), answer);
    case 55: return Done(Round(x, call.request.wArgument), answer);
    case 58: return Combination(x, false, answer);
    case 59: return Combination(x, true, answer);
    case 225: return Factorial(x, answer);
    case 204:
        for (long double& reg : ProfileValue.dMemory) reg = 0.0L;
        return Done(x, answer);
    default: return false;
    }
}
