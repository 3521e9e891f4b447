// The operator table of a reduction: a pending operator applied to its left
// operand y and the right operand x.
#include "compute/compute_state.h"
#include "compute/math_hook.h"
#include "memory/memory.h"

namespace {

// The double-precision value nearest to 10^307.
constexpr Real kPowerBound = 1e307;
constexpr Real kExponentBound = 1023;

bool Power(Real y, Real x, Real* result)
{
    if (x > kExponentBound) return CALC_ComputeFail(kMsgOverflow);
    const Real t = CALC_powl(y, x);
    if (t > kPowerBound) return CALC_ComputeFail(kMsgOverflow);
    // A library error has already set i_errno through the hook.
    if (i_errno) {
        CALC_ComputeReport(kMsgErrorFunc);
        return false;
    }
    *result = t;
    return true;
}

}  // namespace

bool CALC_ApplyBinaryOperator(WORD code, Real y, Real x, Real* result)
{
    switch (code) {
    case kCodeEquals: *result = y; return true;
    case kCodeAdd: *result = y + x; return true;
    case kCodeSubtract: *result = y - x; return true;
    case kCodeMultiply: *result = y * x; return true;
    case kCodeDivide:
        if (x == 0) return CALC_ComputeFail(kMsgErrorFunc);
        *result = y / x;
        return true;
    case kCodePower: return Power(y, x, result);
    case kCodeMod:
        // Modulo by zero has no value: reported like the division.
        if (x == 0) return CALC_ComputeFail(kMsgErrorFunc);
        *result = CALC_DOUBLEMODULO(y, x);
        return true;
    case kCodeAnd: *result = CALC_DOUBLEAND(y, x); return true;
    case kCodeOr: *result = CALC_DOUBLEOR(y, x); return true;
    case kCodeXor: *result = CALC_DOUBLEXOR(y, x); return true;
    case kCodeOpenParen:
    case kCodeCloseParen:
        // A parenthesis entry takes the right value.
        *result = x;
        return true;
    default:
        MessageBeep(0);
        *result = y;
        return true;
    }
}
