// The INPUT register (INPT, SWAP, %CHG) and the statistics keys, whose sums
// live in the memory registers R4 to R9. A key with two results shows the
// first and leaves the second in the INPUT register.
#include "compute/compute.h"
#include "compute/compute_state.h"
#include "compute/math_hook.h"

namespace {

Real& R(int n) { return ProfileValue.dMemory[n]; }

Real& Entry() { return OperStack[w_StackLevel].dValue; }

bool Done(Real value, Real* answer)
{
    Entry() = value;
    *answer = value;
    return true;
}

bool StatisticsError()
{
    CALC_ComputeFail(kMsgErrorStat);
    return true;  // the request answers with its own number
}

// = as if pressed, with the request's own number and priority; its result
// is the value of the entry at the level it leaves. False when it failed: the
// key then stops, its error shown, and answers with its own number.
bool PendingEvaluation(const tagUNARYCALL& call)
{
    const Real r = CALC_COMPUTEBINARYOP(call.hWnd, kCodeEquals, call.lParam, call.request);
    Entry() = r;
    return i_errno == 0;
}

// Rounding can make a sum of squared deviations slightly negative.
Real NotNegative(Real v) { return v < 0 ? 0 : v; }

bool Inpt(const tagUNARYCALL& call, Real* answer)
{
    if (w_StackLevel != 0 && !PendingEvaluation(call)) return true;
    const Real v = Entry();
    CALC_LoadInput(v);
    return Done(v, answer);
}

bool Swap(Real* answer)
{
    if (w_StackLevel == 0 || OperStack[w_StackLevel - 1].wOperator == kCodeCloseParen ||
        OperStack[w_StackLevel - 1].wOperator == kCodeEquals) {
        const Real t = d_InputValue;
        CALC_PressInpt();
        CALC_LoadInput(Entry());
        return Done(t, answer);
    }
    tagOPERENTRY& left = OperStack[w_StackLevel - 1];
    const Real former = left.dValue;
    left.dValue = Entry();
    return Done(former, answer);
}

bool PercentChange(const tagUNARYCALL& call, Real* answer)
{
    if (!PendingEvaluation(call)) return true;
    const Real v = Entry();
    if (!b_InputSet) return Done(-100, answer);
    if (d_InputValue == 0) {
        CALC_ComputeFail(kMsgErrorFunc);
        return true;
    }
    return Done((v - d_InputValue) / d_InputValue * 100, answer);
}

bool Accumulate(const tagUNARYCALL& call, Real sign, Real* answer)
{
    if (w_StackLevel != 0 && !PendingEvaluation(call)) return true;
    const Real v = Entry();
    const Real in = d_InputValue;
    if (b_InputSet) {
        R(5) += sign * in;
        R(6) += sign * v;
        R(7) += sign * (in * in);
        R(8) += sign * (v * v);
        R(9) += sign * (v * in);
    } else {
        R(5) += sign * v;
        R(7) += sign * (v * v);
        R(9) += sign * (v * in);
    }
    R(4) += sign * 1;
    return Done(R(4), answer);
}

bool Means(Real* answer)
{
    if (R(4) == 0) return StatisticsError();
    CALC_PressInpt();
    CALC_LoadInput(R(6) / R(4));
    return Done(R(5) / R(4), answer);
}

bool Deviations(Real* answer)
{
    // One data point has no sample deviation.
    if (R(4) == 0 || R(4) - 1 == 0) return StatisticsError();
    const Real sx = CALC_sqrtl(NotNegative(R(7) - (R(5) * R(5)) / R(4)) / (R(4) - 1));
    const Real sy = CALC_sqrtl(NotNegative(R(8) - (R(6) * R(6)) / R(4)) / (R(4) - 1));
    CALC_PressInpt();
    CALC_LoadInput(sx);
    return Done(sy, answer);
}

// x̂,r and ŷ,r. Data with all x equal, or a correlation without a value, are
// statistics errors like a slope of 0, found before anything changes.
bool Estimate(bool ofX, Real* answer)
{
    if (R(4) == 0) return StatisticsError();
    const Real qxy = R(9) - R(5) * (R(6) / R(4));
    const Real qxx = R(7) - (R(5) * R(5)) / R(4);
    if (qxx <= 0) return StatisticsError();
    const Real m = qxy / qxx;
    if (m == 0) return StatisticsError();
    const Real b = R(6) / R(4) - (R(5) / R(4)) * m;
    const Real qyy = R(8) - (R(6) * R(6)) / R(4);
    if (!(qxx * qyy > 0)) return StatisticsError();
    CALC_PressInpt();
    CALC_LoadInput(qxy / CALC_sqrtl(qxx * qyy));
    const Real v = Entry();
    return Done(ofX ? (v - b) / m : v * m + b, answer);
}

bool Line(Real* answer)
{
    if (R(4) == 0) return StatisticsError();
    const Real qxx = R(7) - (R(5) * R(5)) / R(4);
    if (qxx <= 0) return StatisticsError();
    const Real m = (R(9) - (R(6) * R(5)) / R(4)) / qxx;
    const Real b = R(6) / R(4) - (R(5) / R(4)) * m;
    CALC_PressInpt();
    CALC_LoadInput(b);
    return Done(m, answer);
}

}  // namespace

bool CALC_StatisticsOp(const tagUNARYCALL& call, Real* answer)
{
    switch (call.code) {
    case kCodePercentChange: return PercentChange(call, answer);
    case kCodeClearStat:
        for (int n = 4; n <= 9; ++n) R(n) = 0;
        return Done(0, answer);
    case kCodeSumPlus: return Accumulate(call, 1, answer);
    case kCodeSumMinus: return Accumulate(call, -1, answer);
    case kCodeWeightedMean:
        if (R(6) == 0) return StatisticsError();
        return Done(R(9) / R(6), answer);
    case kCodeMeans: return Means(answer);
    case kCodeDeviations: return Deviations(answer);
    case kCodeEstimateX: return Estimate(true, answer);
    case kCodeEstimateY: return Estimate(false, answer);
    case kCodeSlope: return Line(answer);
    case kCodeInpt: return Inpt(call, answer);
    case kCodeSwap: return Swap(answer);
    default: return false;
    }
}
