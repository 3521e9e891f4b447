// The hidden compute window: its class, its messages and the request blocks
// that carry an operand in and the result back.
#include <cstring>

#include "compute/compute.h"
#include "compute/compute_state.h"

namespace {

constexpr const char* kClassName = "Compute";

using RequestHandler = Real (*)(HWND hWnd, WPARAM wParam, LPARAM lParam, tagCOMPUTEREQ request);

Real Store(HWND hWnd, WPARAM wParam, LPARAM lParam, tagCOMPUTEREQ request)
{
    return CALC_COMPUTESTOMEMOP(hWnd, wParam, lParam, request);
}

Real Recall(HWND hWnd, WPARAM wParam, LPARAM lParam, tagCOMPUTEREQ request)
{
    return CALC_COMPUTERCLMEMOP(hWnd, wParam, lParam, request);
}

Real Unary(HWND hWnd, WPARAM wParam, LPARAM lParam, tagCOMPUTEREQ request)
{
    return CALC_COMPUTEUNARYOP(hWnd, LOWORD(wParam), lParam, request);
}

Real Binary(HWND hWnd, WPARAM wParam, LPARAM lParam, tagCOMPUTEREQ request)
{
    return CALC_COMPUTEBINARYOP(hWnd, LOWORD(wParam), lParam, request);
}

// kMsgStore to kMsgTwoOp, in this order.
const RequestHandler kRequestHandlers[] = {Store, Recall, Unary, Binary};

// The block handle is the low word of lParam. A block that is missing or too
// small for a request is left alone. The block is not kept locked while the
// handler runs: the handler can make nested requests with blocks of their
// own, and the result is written through a fresh lock.
void Request(RequestHandler handler, HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    const HGLOBAL block = LOWORD(static_cast<std::uintptr_t>(lParam));
    if (block == 0 || GlobalSize(block) < sizeof(tagCOMPUTEREQ)) return;
    void* data = GlobalLock(block);
    if (!data) return;
    tagCOMPUTEREQ request;
    std::memcpy(&request, data, sizeof request);
    GlobalUnlock(block);

    const Real result = handler(hWnd, wParam, lParam, request);

    data = GlobalLock(block);
    if (!data) return;
    std::memcpy(static_cast<char*>(data) + offsetof(tagCOMPUTEREQ, dNumber), &result, sizeof result);
    GlobalUnlock(block);
}

// The display passes the address of its current number; 0 reads as no number.
bool ReadNumber(LPARAM lParam, Real* number)
{
    if (lParam == 0) return false;
    std::memcpy(number, reinterpret_cast<const void*>(lParam), sizeof *number);
    return true;
}

void SetAngleUnit(WPARAM code)
{
    switch (code) {
    case kCodeDeg: ProfileValue.dAngleUnit = kAngleUnitDeg; break;
    case kCodeRad: ProfileValue.dAngleUnit = kAngleUnitRad; break;
    case kCodeGrd: ProfileValue.dAngleUnit = kAngleUnitGrd; break;
    default: break;
    }
}

LRESULT CompareTest(LPARAM lParam)
{
    Real number;
    if (!ReadNumber(lParam, &number)) return 0;
    const Real y = w_StackLevel ? OperStack[w_StackLevel - 1].dValue : d_InputValue;
    return number >= y ? 1 : 0;
}

}  // namespace

void CALC_INITCOMPUTE(HWND hParent)
{
    h_CALCWndCompute = CALC_CreateChildWindow(kClassName, CALC_WndProcCompute, WS_CHILD | WS_VISIBLE, hParent, 54,
                                              kModuleCompute);
}

LRESULT CALC_WndProcCompute(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case kMsgResetStack:
        CALC_ResetOperStack();
        return 0;
    case kMsgNewOperand:
        b_NewOperand = 1;
        return 0;
    case kMsgStore:
    case kMsgRecall:
    case kMsgOneOp:
    case kMsgTwoOp:
        Request(kRequestHandlers[message - (kMsgStore)], hWnd, wParam, lParam);
        return 0;
    case kMsgAngle:
        SetAngleUnit(wParam);
        return 0;
    case kMsgComputeTestZero: {
        Real number;
        return ReadNumber(lParam, &number) && number != 0 ? 1 : 0;
    }
    case kMsgComputeTestLessEqual:
        return CompareTest(lParam);
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

ComputeView CALC_InspectCompute()
{
    ComputeView v{};
    v.dInputValue = d_InputValue;
    v.inputSet = b_InputSet != 0;
    v.newOperand = b_NewOperand != 0;
    v.equalDone = b_EqualDone != 0;
    v.stackLevel = w_StackLevel;
    v.parenLevel = w_ParenLevel;
    return v;
}

void CALC_ResetComputeModule()
{
    CALC_ResetOperStack();
    b_NewOperand = 1;
    b_EqualDone = 0;
}
