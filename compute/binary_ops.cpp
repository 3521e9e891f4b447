// The operator table of a reduction: a pending operator applied to its left
// operand y and the right operand x.
#include "compute/compute_state.h"
#include "compute/math_hook.h"
#include "memory/integer_math.h"

namespace {

// The double-precision value nearest to 10^307.
constexpr long double kPowerBound = static_cast<long double>(1e307);
constexpr long double kExponentBound = 1023.0L;

bool Power(long double y, long double x, long double* result)
{
    if (x > kExponentBound) return CALC_ComputeFail(WM_USER + 218);
    const long double t = CALC_powl(y, x);
    if (t > kPowerBound) return CALC_ComputeFail(WM_USER + 218);
    // A library error has already set i_errno through the hook.
    if (i_errno) {
        CALC_ComputeReport(WM_USER + 214);
        return false;
    }
    *result = t;
    return true;
}

}  // namespace

bool CALC_ApplyBinaryOperator(WORD code, long double y, long double x, long double* result)
{
    switch (code) {
    case 4: *result = y; return true;
    case 5: *result = y + x; return true;
    case 6: *result = y - x; return true;
    case 7: *result = y * x; return true;
    case 8:
        if (x == 0.0L) return CALC_ComputeFail(WM_USER + 214);
        *result = y / x;
        return true;
    case 9: return Power(y, x, result);
    case 11:
        // Modulo by zero has no value: reported like the division.
        if (x == 0.0L) return CALC_ComputeFail(WM_USER + 214);
        *result = CALC_DOUBLEMODULO(y, x);
        return true;
    case 12: *result = CALC_DOUBLEAND(y, x); return true;
    case 13: *result = CALC_DOUBLEOR(y, x); return true;
    case 14: *result = CALC_DOUBLEXOR(y, x); return true;
    case 60:
    case 61:
        // A parenthesis entry takes the right value.
        *result = x;
        return true;
    default:
        MessageBeep(0);
        *result = y;
        return true;
    }
}
