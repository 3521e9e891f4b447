// Number entry: the value is built digit by digit (not kept as typed
// characters), with the point, backspace, the clear key (and OFF with a
// shift), the FIX/STO/RCL prefixes and the hexadecimal letter keys.
#include <cmath>
#include <cstring>

#include "display/display.h"
#include "display/display_state.h"
#include "frame/calc_globals.h"

using namespace dsp;

namespace {


void NewOperand()
{
    SendMessage(h_CALCWndCompute, kMsgNewOperand, 0, 0);
}

void RedrawEntry(BOOL erase)
{
    CALC_DISPLAYNUMBERTOSTRING(h_DisplayDC, d_CurrentNumber, w_NbEntier, w_NbDecimal, ProfileValue.szBaseDisplay,
                               "_", erase);
}

BOOL Refuse()
{
    MessageBeep(0);
    return FALSE;
}

// The top-row keys that type A to F in base 16.
struct HexKey {
    WORD code;
    WORD digit;
};
const HexKey kHexKeys[] = {
    {kCodeSqrt, 10}, {kCodeExp, 11}, {kCodeLn, 12}, {kCodePower, 13}, {kCodeReciprocal, 14}, {kCodeSumPlus, 15},
};

}  // namespace

BOOL CALC_PROCESSNUMBER(HWND hWnd, WORD digit)
{
    tagPROFILE& p = ProfileValue;
    if (p.bOn == 0) {
        OffBox();
        return FALSE;
    }
    // Nothing sends more than a hexadecimal digit; anything else is refused.
    if (digit > kLargestDigit) return Refuse();
    if (static_cast<int>(w_NbEntier) + w_NbDecimal > p.wMaxNumber) return Refuse();
    if (b_StoPending) {
        b_StoPending = 0;
        SendMessage(hWnd, kMsgBlack, kCodeStoreDigit, MAKELPARAM(digit, 0));
        return FALSE;
    }
    if (b_RclPending) {
        b_RclPending = 0;
        SendMessage(hWnd, kMsgBlack, kCodeRecallDigit, MAKELPARAM(digit, 0));
        return FALSE;
    }
    if (b_FixPending) {
        b_FixPending = 0;
        if (p.dBaseShift == 10.0L) p.wFix = digit;
        p.wOldFix = digit;
        RedrawNumber(TRUE);
        return TRUE;
    }
    p.bOn = 2;
    if (w_NbEntier == 0 && w_NbDecimal == 0) d_CurrentNumber = 0.0L;
    if (b_PointEntered) {
        if (w_NbDecimal >= p.wMaxDecimal) return Refuse();
        w_NbDecimal += 1;
        d_CurrentNumber = digit / p.dBase + d_CurrentNumber;
        p.dBase = p.dBase * p.dBaseShift;
    } else {
        if ((p.dBaseShift == 8.0L && digit > 7) || (p.dBaseShift == 2.0L && digit > 1)) return Refuse();
        if (w_NbEntier >= p.wMaxEntier) return Refuse();
        w_NbEntier += 1;
        d_CurrentNumber = p.dBase * d_CurrentNumber + digit;
    }
    if (w_NbEntier == 1 || w_NbDecimal == 1) {
        b_DisplayFrozen = 0;
        NewOperand();
    }
    RedrawEntry(TRUE);
    return TRUE;
}

BOOL CALC_PROCESSPOINT(BOOL* erase)
{
    (void)erase;  // stays set: the caller redraws over the background
    const bool noEntry = w_NbEntier == 0 && w_NbDecimal == 0;
    if (ProfileValue.dBaseShift != 10.0L) {
        // In an integer base the point pages through a long number.
        if (noEntry) {
            w_DisplayPage += 1;
            if (w_DisplayPage > w_LastDisplayPage) w_DisplayPage = 0;
        }
        return FALSE;
    }
    if (b_PointEntered) return TRUE;
    b_PointEntered = 1;
    if (w_NbEntier != 0) {
        // The cursor becomes the point, and the cursor goes behind it.
        std::size_t n = strnlen(sz_Display, kDisplaySize - 1);
        if (n > 0) sz_Display[n - 1] = '.';
        if (n + 1 < kDisplaySize) sz_Display[n++] = '_';
        sz_Display[n] = '\0';
    } else {
        CopyDisplayText(sz_Display, " 0._");
    }
    return TRUE;
}

BOOL CALC_PROCESSBKSPACE(HWND hWnd)
{
    tagPROFILE& p = ProfileValue;
    if (w_NbEntier == 0 && w_NbDecimal == 0) {
        SendMessage(hWnd, kMsgBlack, kCodeClear, 0);
        return TRUE;
    }
    if (b_PointEntered && w_NbDecimal == 0) {
        b_PointEntered = 0;
        return FALSE;
    }
    if (b_PointEntered) {
        w_NbDecimal -= 1;
        if (w_NbDecimal == 0) b_PointEntered = 0;
        p.dBase = p.dBase / p.dBaseShift;
        d_CurrentNumber = std::trunc(d_CurrentNumber * p.dBase * 0.1L) / (p.dBase * 0.1L);
        return FALSE;
    }
    w_NbEntier -= 1;
    if (w_NbEntier > 0) {
        d_CurrentNumber = std::trunc(d_CurrentNumber / p.dBase);
        return FALSE;
    }
    SendMessage(hWnd, kMsgBlack, kCodeClear, 0);
    return TRUE;
}

BOOL CALC_PROCESSCLEAR(HWND hWnd, WORD code, BOOL* erase)
{
    tagPROFILE& p = ProfileValue;
    if (p.bOn == 1) {
        b_PendingOp = 0;
        SendMessage(h_CALCWndCompute, kMsgResetStack, code, 0);
    }
    if (!b_DisplayFrozen) d_CurrentNumber = 0.0L;
    if (p.bOn == 0 && p.wPower != kNoPowerCount) {
        KillTimer(hWnd, kTimerPower);
        SetTimer(hWnd, kTimerPower, kPowerTickMs, nullptr);
    }
    b_DisplayFrozen = 0;
    b_InptPending = 0;
    p.bOn = 1;
    NewOperand();
    CALC_RESETGLOBAL();
    const BOOL eraseFlag = erase != nullptr ? *erase : TRUE;
    if (b_YellowShift || b_BlueShift) {
        // A shift before the clear key: OFF.
        KillTimer(hWnd, kTimerPower);
        KillTimer(hWnd, kTimerFreeze);
        KillTimer(hWnd, kTimerRun);
        KillTimer(hWnd, kTimerLowPower);
        p.bOn = 0;
        sz_Display[0] = '\0';
        b_YellowShift = 0;
        b_BlueShift = 0;
        CALC_WRITENUMBER(h_DisplayDC, sz_Display, eraseFlag);
    } else {
        CALC_DISPLAYNUMBERTOSTRING(h_DisplayDC, d_CurrentNumber, w_NbEntier, p.wFix, p.szBaseDisplay, "", eraseFlag);
    }
    return TRUE;
}

BOOL CALC_ASKHEXNUMBER(HWND hWndTarget, WORD code, long double base)
{
    if (base != 16.0L) return FALSE;
    for (const HexKey& k : kHexKeys) {
        if (k.code == code) {
            SendMessage(hWndTarget, kMsgDigit, k.digit, 0);
            return TRUE;
        }
    }
    return FALSE;
}
