// STO (with its arithmetic variants) and RCL on the ten memory registers,
// which are the field dMemory of the live settings.
#include <cmath>

#include "memory/memory.h"

namespace {

constexpr WORD kRegisterCount = 10;

// A register digit comes from the display and can be a letter A..F in base
// 16; there is no such register.
bool BadRegister(WORD r)
{
    if (r < kRegisterCount) return false;
    i_errno = 1;
    SendMessage(h_CALCWndCurMaster, kMsgErrorFunc, 0, 0);
    return true;
}

}  // namespace

Real CALC_COMPUTESTOMEMOP(HWND /*hWnd*/, WPARAM wParam, LPARAM /*lParam*/, tagCOMPUTEREQ request)
{
    const WORD r = request.wArgument;
    const Real x = request.dNumber;
    if (BadRegister(r)) return x;
    Real& reg = ProfileValue.dMemory[r];
    Real value;
    switch (wParam) {
    case kCodeAdd: value = reg + x; break;
    case kCodeSubtract: value = reg - x; break;
    case kCodeMultiply: value = reg * x; break;
    case kCodeDivide:
        if (x == 0) {
            // Reported to the display itself, so that a running program goes on.
            i_errno = 1;
            SendMessage(h_CALCWndDisplay, kMsgErrorFunc, 0, 0);
            return 0;
        }
        value = reg / x;
        break;
    default:
        reg = x;
        return x;
    }
    if (!qkt::IsFinite(value) && qkt::IsFinite(reg) && qkt::IsFinite(x)) {
        // The arithmetic left the extended range: the register keeps its value.
        i_errno = 1;
        SendMessage(h_CALCWndCurMaster, kMsgOverflow, 0, 0);
        return x;
    }
    reg = value;
    return x;
}

Real CALC_COMPUTERCLMEMOP(HWND /*hWnd*/, WPARAM /*wParam*/, LPARAM /*lParam*/, tagCOMPUTEREQ request)
{
    const WORD r = request.wArgument;
    if (BadRegister(r)) return request.dNumber;
    return ProfileValue.dMemory[r];
}
