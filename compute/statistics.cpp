// The INPUT register (INPT, SWAP, %CHG) and the statistics keys, whose sums
// live in the memory registers R4 to R9. A key with two results shows the
// first and leaves the second in the INPUT register.
#include "compute/compute.h"
#include "compute/compute_state.h"
#include "compute/math_hook.h"

namespace {

long double& R(int n) { return ProfileValue.dMemory[n]; }

long double& Entry() { return OperStack[w_StackLevel].dValue; }

bool Done(long double value, long double* answer)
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
    const long double r = CALC_COMPUTEBINARYOP(call.hWnd, kCodeEquals, call.lParam, call.request);
    Entry() = r;
    return i_errno == 0;
}

// Rounding can make a sum of squared deviations slightly negative.
long double NotNegative(long double v) { return v < 0.0L ? 0.0L : v; }

bool Inpt(const tagUNARYCALL& call, long double* answer)
{
    if (w_StackLevel != 0 && !PendingEvaluation(call)) return true;
    const long double v = Entry();
    CALC_LoadInput(v);
    return Done(v, answer);
}

bool Swap(long double* answer)
{
    if (w_StackLevel == 0 || OperStack[w_StackLevel - 1].wOperator == kCodeCloseParen ||
        OperStack[w_StackLevel - 1].wOperator == kCodeEquals) {
        const long double t = d_InputValue;
        CALC_PressInpt();
        CALC_LoadInput(Entry());
        return Done(t, answer);
    }
    tagOPERENTRY& left = OperStack[w_StackLevel - 1];
    const long double former = left.dValue;
    left.dValue = Entry();
    return Done(former, answer);
}

bool PercentChange(const tagUNARYCALL& call, long double* answer)
{
    if (!PendingEvaluation(call)) return true;
    const long double v = Entry();
    if (!b_InputSet) return Done(-100.0L, answer);
    if (d_InputValue == 0.0L) {
        CALC_ComputeFail(kMsgErrorFunc);
        return true;
    }
    return Done((v - d_InputValue) / d_InputValue * 100.0L, answer);
}

bool Accumulate(const tagUNARYCALL& call, long double sign, long double* answer)
{
    if (w_StackLevel != 0 && !PendingEvaluation(call)) return true;
    const long double v = Entry();
    const long double in = d_InputValue;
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
    R(4) += sign * 1.0L;
    return Done(R(4), answer);
}

bool Means(long double* answer)
{
    if (R(4) == 0.0L) return StatisticsError();
    CALC_PressInpt();
    CALC_LoadInput(R(6) / R(4));
    return Done(R(5) / R(4), answer);
}

bool Deviations(long double* answer)
{
    // One data point has no sample deviation.
    if (R(4) == 0.0L || R(4) - 1.0L == 0.0L) return StatisticsError();
    const long double sx = CALC_sqrtl(NotNegative(R(7) - (R(5) * R(5)) / R(4)) / (R(4) - 1.0L));
    const long double sy = CALC_sqrtl(NotNegative(R(8) - (R(6) * R(6)) / R(4)) / (R(4) - 1.0L));
    CALC_PressInpt();
    CALC_LoadInput(sx);
    return Done(sy, answer);
}

// x̂,r and ŷ,r. Data with all x equal, or a correlation without a value, are
// statistics errors like a slope of 0, found before anything changes.
bool Estimate(bool ofX, long double* answer)
{
    if (R(4) == 0.0L) return StatisticsError();
    const long double qxy = R(9) - R(5) * (R(6) / R(4));
    const long double qxx = R(7) - (R(5) * R(5)) / R(4);
    if (qxx <= 0.0L) return StatisticsError();
    const long double m = qxy / qxx;
    if (m == 0.0L) return StatisticsError();
    const long double b = R(6) / R(4) - (R(5) / R(4)) * m;
    const long double qyy = R(8) - (R(6) * R(6)) / R(4);
    if (!(qxx * qyy > 0.0L)) return StatisticsError();
    CALC_PressInpt();
    CALC_LoadInput(qxy / CALC_sqrtl(qxx * qyy));
    const long double v = Entry();
    return Done(ofX ? (v - b) / m : v * m + b, answer);
}

bool Line(long double* answer)
{
    if (R(4) == 0.0L) return StatisticsError();
    const long double qxx = R(7) - (R(5) * R(5)) / R(4);
    if (qxx <= 0.0L) return StatisticsError();
    const long double m = (R(9) - (R(6) * R(5)) / R(4)) / qxx;
    const long double b = R(6) / R(4) - (R(5) / R(4)) * m;
    CALC_PressInpt();
    CALC_LoadInput(b);
    return Done(m, answer);
}

}  // namespace

bool CALC_StatisticsOp(const tagUNARYCALL& call, long double* answer)
{
    switch (call.code) {
    case kCodePercentChange: return PercentChange(call, answer);
    case kCodeClearStat:
        for (int n = 4; n <= 9; ++n) R(n) = 0.0L;
        return Done(0.0L, answer);
    case kCodeSumPlus: return Accumulate(call, 1.0L, answer);
    case kCodeSumMinus: return Accumulate(call, -1.0L, answer);
    case kCodeWeightedMean:
        if (R(6) == 0.0L) return StatisticsError();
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
