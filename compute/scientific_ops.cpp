// The one-operand functions: trigonometry in the angle unit, the hyperbolic
// functions, logarithms, powers and roots, parts of a number, percent, RND,
// factorials, the conversions, the bitwise NOT and shifts, pi and the
// clearing of the registers. Each reads x and leaves its result in the
// current entry of the operator stack.
#include "compute/compute_state.h"
#include "compute/conversions.h"
#include "compute/math_hook.h"
#include "memory/memory.h"
#include "number/real_functions.h"

namespace {

constexpr Real kPercent = qkt::DecimalConstant(1, -2);
constexpr Real kPi = qkt::DecimalConstant(314159265359, -11);  // the calculator's own value of pi
constexpr Real kExponentBound = 1023;
constexpr Real kFactorialBound = 170;
constexpr Real kRoundingNoise = 0x1p-50;  // relative

Real& Entry() { return OperStack[w_StackLevel].dValue; }

// The answer of a successful operation: the current entry.
bool Done(Real value, Real* answer)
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
bool Library(Real value, Real* answer)
{
    if (LibraryFailed()) return true;  // the frame's answer stays x
    return Done(value, answer);
}

// An inverse function: the check comes before the division by the unit.
bool Inverse(Real angle, Real* answer)
{
    if (LibraryFailed()) return true;
    return Done(angle / ProfileValue.dAngleUnit, answer);
}

Real Percent(Real x)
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
Real Round(Real x, WORD n)
{
    Real i = 0;
    const Real f = qkt::Modf(x, &i);
    Entry() = i;
    if (f == 0) return i;
    // The power without the error hook: its only failure, an overflow for a
    // very large n, means more decimals than the number has.
    const Real scale = qkt::RealPow(10, n).value;
    if (!qkt::IsFinite(scale)) return x;
    Real kept = 0;
    const Real rest = qkt::Abs(qkt::Modf(f * scale, &kept));
    // A few units in the last place of a double: far below any digit typed or
    // shown, far above what the entry's arithmetic loses.
    const Real noise = qkt::Abs(x) * scale * kRoundingNoise;
    if (rest != 0 && 1 - rest <= noise) kept += qkt::CopySign(1, f);
    return i + kept / scale;
}

// Splits a factorial argument: the entry receives its integer part; false
// when it has a fraction or is negative (or is not a number).
bool WholeNonNegative(Real v, Real* whole)
{
    const Real f = qkt::Modf(v, whole);
    return f == 0 && v >= 0;
}

bool Factorial(Real x, Real* answer)
{
    Real n = 0;
    const bool whole = WholeNonNegative(x, &n);
    Entry() = n;
    if (!whole) return Refuse(kMsgErrorFunc);
    if (x > kFactorialBound) return Refuse(kMsgOverflow);
    CALC_ComputeReport(kMsgWorking);
    return Done(CALC_PRODNP(n, 1), answer);
}

// Cn,r and Pn,r with r = x and n = the INPUT register.
bool Combination(Real x, bool permutations, Real* answer)
{
    Real r = 0;
    const bool rWhole = WholeNonNegative(x, &r);
    Entry() = r;
    if (!rWhole) return Refuse(kMsgErrorFunc);
    Real n = 0;
    const Real given = d_InputValue;
    const bool nWhole = WholeNonNegative(given, &n);
    // The register itself is truncated, also when a later check fails.
    d_InputValue = n;
    if (!nWhole) return Refuse(kMsgErrorFunc);
    const Real d = n - r;
    if (d < 0 || d > kFactorialBound) return Refuse(kMsgErrorFunc);
    CALC_ComputeReport(kMsgWorking);
    const Real nf = CALC_PRODNP(n, 1);
    const Real rf = CALC_PRODNP(r, 1);
    const Real df = CALC_PRODNP(d, 1);
    const Real result = permutations ? nf / df : nf / (rf * df);
    // Only n is unbounded: a factorial beyond the range has no quotient.
    if (!qkt::IsFinite(result)) return Refuse(kMsgOverflow);
    return Done(result, answer);
}

// A conversion with two results, y the INPUT register: the first is shown,
// the second goes into the INPUT register.
bool Coordinates(CalcPair (*convert)(Real, Real, WORD), Real x, Real* answer)
{
    const CalcPair p = convert(x, d_InputValue, ProfileValue.wBaseAngle);
    if (LibraryFailed()) return true;
    CALC_PressInpt();
    CALC_LoadInput(p.second);
    return Done(p.first, answer);
}

}  // namespace

bool CALC_ScientificOp(const tagUNARYCALL& call, Real* answer)
{
    const Real x = call.request.dNumber;
    const Real unit = ProfileValue.dAngleUnit;
    Real part = 0;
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
        if (x == 0) return Refuse(kMsgErrorFunc);
        return Done(1 / x, answer);
    case kCodeExp: return Library(CALC_expl(x), answer);
    case kCodeChangeSign: return Done(-x, answer);
    case kCodeSquare: return Done(x * x, answer);
    case kCodeTenPower:
        if (x > kExponentBound) return Refuse(kMsgOverflow);
        return Library(CALC_powl(10, x), answer);
    case kCodePercent: return Done(Percent(x), answer);
    case kCodePi: return Done(kPi, answer);
    case kCodeIntPart: qkt::Modf(x, &part); return Done(part, answer);
    case kCodeFracPart: return Done(qkt::Modf(x, &part), answer);
    case kCodeAbs: return Done(qkt::Abs(x), answer);
    case kCodeRound: return Done(Round(x, call.request.wArgument), answer);
    case kCodeCombinations: return Combination(x, false, answer);
    case kCodePermutations: return Combination(x, true, answer);
    case kCodeFactorial: return Factorial(x, answer);
    case kCodeClearRegisters:
        for (Real& reg : ProfileValue.dMemory) reg = 0;
        return Done(x, answer);
    default: return false;
    }
}
