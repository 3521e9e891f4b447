// The one-operand functions: trigonometry in the angle unit, the hyperbolic
// functions, logarithms, powers and roots, parts of a number, percent, RND,
// factorials, the conversions, the bitwise NOT and shifts, pi and the
// clearing of the registers. Each reads x and leaves its result in the
// current entry of the operator stack.
#include <cmath>

#include "compute/compute_state.h"
#include "compute/conversions.h"
#include "compute/math_hook.h"
#include "memory/memory.h"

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
    CALC_ComputeReport(kMsgErrorFunc);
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
    case kCodeAdd:
    case kCodeSubtract: return (pending.dValue * x) * kPercent;  // a percentage of the left operand
    case kCodeMultiply:
    case kCodeDivide:
    case kCodePower: return x * kPercent;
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
    if (!whole) return Refuse(kMsgErrorFunc);
    if (x > kFactorialBound) return Refuse(kMsgOverflow);
    CALC_ComputeReport(kMsgWorking);
    return Done(CALC_PRODNP(n, 1.0L), answer);
}

// Cn,r and Pn,r with r = x and n = the INPUT register.
bool Combination(long double x, bool permutations, long double* answer)
{
    long double r = 0.0L;
    const bool rWhole = WholeNonNegative(x, &r);
    Entry() = r;
    if (!rWhole) return Refuse(kMsgErrorFunc);
    long double n = 0.0L;
    const long double given = d_InputValue;
    const bool nWhole = WholeNonNegative(given, &n);
    // The register itself is truncated, also when a later check fails.
    d_InputValue = n;
    if (!nWhole) return Refuse(kMsgErrorFunc);
    const long double d = n - r;
    if (d < 0.0L || d > kFactorialBound) return Refuse(kMsgErrorFunc);
    CALC_ComputeReport(kMsgWorking);
    const long double nf = CALC_PRODNP(n, 1.0L);
    const long double rf = CALC_PRODNP(r, 1.0L);
    const long double df = CALC_PRODNP(d, 1.0L);
    const long double result = permutations ? nf / df : nf / (rf * df);
    // Only n is unbounded: a factorial beyond the range has no quotient.
    if (!std::isfinite(result)) return Refuse(kMsgOverflow);
    return Done(result, answer);
}

// A conversion with two results, y the INPUT register: the first is shown,
// the second goes into the INPUT register.
bool Coordinates(CalcPair (*convert)(long double, long double, WORD), long double x, long double* answer)
{
    const CalcPair p = convert(x, d_InputValue, ProfileValue.wBaseAngle);
    if (LibraryFailed()) return true;
    CALC_PressInpt();
    CALC_LoadInput(p.second);
    return Done(p.first, answer);
}

}  // namespace

bool CALC_ScientificOp(const tagUNARYCALL& call, long double* answer)
{
    const long double x = call.request.dNumber;
    const long double unit = ProfileValue.dAngleUnit;
    long double part = 0.0L;
    switch (call.code) {
    case kCodeNot: return Done(CALC_DOUBLENOT(x), answer);
    case kCodeShiftLeft: return Done(CALC_DOUBLELSH(x), answer);
    case kCodeShiftRight: return Done(CALC_DOUBLERSH(x), answer);
    case kCodeSin: return Library(CALC_sinl(x * unit), answer);
    case kCodeCos: return Library(CALC_cosl(x * unit), answer);
    case kCodeTan: return Library(CALC_tanl(x * unit), answer);
    case kCodeAsin: return Inverse(CALC_asinl(x), answer);
    case kCodeAcos: return Inverse(CALC_acosl(x), answer);
    case kCodeAtan: return Inverse(CALC_atanl(x), answer);
    case kCodeSinh: return Library(CALC_sinhl(x), answer);
    case kCodeCosh: return Library(CALC_coshl(x), answer);
    case kCodeTanh: return Library(CALC_tanhl(x), answer);
    case kCodeAsinh: return Library(CALC_asinhl(x), answer);
    case kCodeAcosh: return Library(CALC_acoshl(x), answer);
    case kCodeAtanh: return Library(CALC_atanhl(x), answer);
    case kCodeToHours: return Done(CALC_ToHours(x), answer);
    case kCodeToHms: return Done(CALC_ToHms(x), answer);
    case kCodeToDegrees: return Done(CALC_ToDegrees(x), answer);
    case kCodeToRadians: return Done(CALC_ToRadians(x), answer);
    case kCodeToPolar: return Coordinates(CALC_ToPolar, x, answer);
    case kCodeToRect: return Coordinates(CALC_ToRect, x, answer);
    case kCodeLog: return Library(CALC_log10l(x), answer);
    case kCodeLn: return Library(CALC_logl(x), answer);
    case kCodeSqrt: return Library(CALC_sqrtl(x), answer);
    case kCodeReciprocal:
        if (x == 0.0L) return Refuse(kMsgErrorFunc);
        return Done(1.0L / x, answer);
    case kCodeExp: return Library(CALC_expl(x), answer);
    case kCodeChangeSign: return Done(-x, answer);
    case kCodeSquare: return Done(x * x, answer);
    case kCodeTenPower:
        if (x > kExponentBound) return Refuse(kMsgOverflow);
        return Library(CALC_powl(10.0L, x), answer);
    case kCodePercent: return Done(Percent(x), answer);
    case kCodePi: return Done(kPi, answer);
    case kCodeIntPart: std::modf(x, &part); return Done(part, answer);
    case kCodeFracPart: return Done(std::modf(x, &part), answer);
    case kCodeAbs: return Done(std::fabs(x), answer);
    case kCodeRound: return Done(Round(x, call.request.wArgument), answer);
    case kCodeCombinations: return Combination(x, false, answer);
    case kCodePermutations: return Combination(x, true, answer);
    case kCodeFactorial: return Factorial(x, answer);
    case kCodeClearRegisters:
        for (long double& reg : ProfileValue.dMemory) reg = 0.0L;
        return Done(x, answer);
    default: return false;
    }
}
