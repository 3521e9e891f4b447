// The operator stack: pushing operands with their operators, reducing pending
// operators of equal or higher priority, parentheses and equals, and the
// frame of every unary request.
#include "compute/compute.h"
#include "compute/compute_state.h"

tagOPERENTRY OperStack[kOperStackTop + 1];
WORD w_StackLevel;
WORD w_ParenLevel;
std::int16_t b_NewOperand = 1;
std::int16_t b_EqualDone;
Real d_InputValue;
std::int16_t b_InputSet;

namespace {

// The unary operations, group by group; the first that knows the code runs it.
const CALC_UnaryGroup kUnaryGroups[] = {CALC_ParenthesisOp, CALC_ScientificOp, CALC_StatisticsOp};

void Store(WORD k, Real value, WORD code, WORD priority) { OperStack[k] = {value, code, priority}; }

// The request again, with the current number as its operand.
Real ProcessAgain(HWND hWnd, WORD c, LPARAM lParam, tagCOMPUTEREQ request, Real x)
{
    request.dNumber = x;
    return CALC_COMPUTEBINARYOP(hWnd, c, lParam, request);
}

}  // namespace

void CALC_ComputeReport(UINT message) { SendMessage(h_CALCWndCurMaster, message, 0, 0); }

bool CALC_ComputeFail(UINT message)
{
    i_errno = 1;
    CALC_ComputeReport(message);
    return false;
}

void CALC_PressInpt() { SendMessage(h_CALCWndCurMaster, kMsgBlack, kCodeInpt, 0); }

void CALC_LoadInput(Real v)
{
    d_InputValue = v;
    b_InputSet = 1;
}

void CALC_ResetOperStack()
{
    d_InputValue = 0;
    b_InputSet = 0;
    w_StackLevel = 0;
    w_ParenLevel = 0;
    for (tagOPERENTRY& e : OperStack) e = {0, 0, 0};
}

// Every recursive call either lowers w_StackLevel first or comes from a
// request without a fresh operand that turns into one with it, so a chain of
// reductions nests at most as deep as the stack.
Real CALC_COMPUTEBINARYOP(HWND hWnd, WORD c, LPARAM lParam, tagCOMPUTEREQ request)
{
    Real x = request.dNumber;
    const WORD p = request.wPriority;

    if (!b_NewOperand) {
        if (i_errno) {
            // The previous request failed: retry it with the number shown.
            Store(w_StackLevel, x, c, p);
            b_NewOperand = 1;
            return ProcessAgain(hWnd, c, lParam, request, x);
        }
        // An operator right after another one replaces it.
        const WORD top = w_StackLevel ? w_StackLevel - 1 : 0;
        Store(top, x, c, p);
        if (w_StackLevel > 1 && OperStack[w_StackLevel - 2].wPriority >= OperStack[w_StackLevel - 1].wPriority) {
            w_StackLevel = w_StackLevel - 1;
            b_NewOperand = 1;
            x = ProcessAgain(hWnd, c, lParam, request, x);
        }
        if (b_EqualDone && !i_errno) {
            // An operator after = goes on with the result as left operand.
            b_EqualDone = 0;
            w_StackLevel = 1;
        }
        if (c == kCodeEquals) b_EqualDone = 1;
        return x;
    }

    if (b_EqualDone) {
        // A number keyed after = starts a new expression, also when a key
        // between them failed: = left nothing pending to retry.
        b_EqualDone = 0;
        w_StackLevel = 0;
    }
    b_NewOperand = 0;
    i_errno = 0;
    Store(w_StackLevel, x, c, p);

    if (w_StackLevel == 0) {
        if (c == kCodeEquals) return x;
        CALC_ComputeReport(kMsgAccepted);
        w_StackLevel = 1;
        return x;
    }

    CALC_ComputeReport(kMsgAccepted);
    if (p > OperStack[w_StackLevel - 1].wPriority) {
        if (w_StackLevel >= kOperStackTop) {
            CALC_ComputeReport(kMsgErrorFull);
            return x;
        }
        w_StackLevel = w_StackLevel + 1;
        return x;
    }

    // Reduce the pending operator; an error leaves the stack as it is.
    const WORD L = w_StackLevel;
    Real result = 0;
    if (!CALC_ApplyBinaryOperator(OperStack[L - 1].wOperator, OperStack[L - 1].dValue, OperStack[L].dValue, &result))
        return x;
    Store(L - 1, result, c, p);
    Store(L, 0, 0, 0);
    x = result;

    if (L > 1 && c == kCodeCloseParen && OperStack[L - 2].wOperator == kCodeOpenParen) {
        // The closing parenthesis meets its opening one: the open entry goes.
        if (w_ParenLevel) w_ParenLevel = w_ParenLevel - 1;
        w_StackLevel = L - 1;
        OperStack[w_StackLevel - 1] = OperStack[w_StackLevel];
        Store(w_StackLevel, 0, 0, 0);
        return x;
    }

    if (L > 1 && OperStack[L - 2].wPriority >= OperStack[L - 1].wPriority) {
        w_StackLevel = L - 1;
        b_NewOperand = 1;
        x = ProcessAgain(hWnd, c, lParam, request, x);
    }
    if (c == kCodeEquals) b_EqualDone = 1;
    return x;
}

bool CALC_ParenthesisOp(const tagUNARYCALL& call, Real* answer)
{
    if (call.code != kCodeOpenParen) return false;
    const Real x = call.request.dNumber;
    *answer = x;
    // At the start of an expression a parenthesis is not needed.
    if (w_StackLevel == 0) return true;
    if (w_ParenLevel >= kMaxParenLevel) {
        CALC_ComputeReport(kMsgErrorFull);
        return true;
    }
    OperStack[w_StackLevel].wOperator = kCodeOpenParen;
    OperStack[w_StackLevel].wPriority = call.request.wPriority;
    w_ParenLevel = w_ParenLevel + 1;
    if (w_StackLevel >= kOperStackTop) {
        // Refused, but the parenthesis stays counted.
        CALC_ComputeReport(kMsgErrorFull);
        return true;
    }
    w_StackLevel = w_StackLevel + 1;
    return true;
}

Real CALC_COMPUTEUNARYOP(HWND hWnd, WORD code, LPARAM lParam, tagCOMPUTEREQ request)
{
    i_errno = 0;
    CALC_ComputeReport(kMsgAccepted);
    OperStack[w_StackLevel].dValue = request.dNumber;
    const tagUNARYCALL call{hWnd, code, lParam, request};
    Real answer = request.dNumber;
    for (CALC_UnaryGroup group : kUnaryGroups) {
        if (group(call, &answer)) return answer;
    }
    // Code 0 and every code without an operation answer with x.
    return request.dNumber;
}
