// The commands of the three key planes: requests to the compute window with
// their operator priorities, the display's own commands (prefixes, display
// modes, number bases, angle units), and the keys handed to the program and
// main windows.
#include <cmath>
#include <cstring>

#include "display/display.h"
#include "display/display_state.h"
#include "frame/calc_globals.h"

using namespace dsp;

namespace {

constexpr UINT kOneOp = WM_USER + 255;
constexpr UINT kTwoOp = WM_USER + 256;

void NewOperand()
{
    SendMessage(h_CALCWndCompute, WM_USER + 251, 0, 0);
}

// A request on the current number: the result becomes the current number and
// the entry ends.
BOOL Request(UINT message, WORD code, WORD priority, LPARAM lParam, BOOL erase)
{
    d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, priority, message, code, lParam);
    CALC_RESETGLOBAL();
    RedrawNumber(erase);
    return TRUE;
}

BOOL NewRequest(UINT message, WORD code, WORD priority, LPARAM lParam, BOOL erase)
{
    NewOperand();
    return Request(message, code, priority, lParam, erase);
}

BOOL Redraw(BOOL erase)
{
    RedrawNumber(erase);
    return TRUE;
}

BOOL ToProgram(UINT message, WORD code)
{
    SendMessage(h_CALCWndProgramm, message, code, 0);
    CALC_DISPLAYSTATUS(h_DisplayDC);
    return FALSE;
}

BOOL NotImplementedKey()
{
    NotImplemented();
    return FALSE;
}

// The number bases and the entry limits that go with them.
struct BaseMode {
    WORD code;
    const char* conversion;
    long double base;
    WORD maxNumber, maxDecimal, maxEntier;
};
const BaseMode kBaseModes[] = {
    {180, "f", 10.0L, 12, 11, 12},
    {181, "lX", 16.0L, 16, 0, 16},
    {182, "lo", 8.0L, 22, 0, 22},
    {183, "lx", 2.0L, 64, 0, 64},
};

BOOL ChangeBase(HWND hWnd, WORD code, BOOL erase)
{
    const BaseMode* mode = nullptr;
    for (const BaseMode& m : kBaseModes)
        if (m.code == code) mode = &m;
    if (mode == nullptr) return FALSE;
    tagPROFILE& p = ProfileValue;
    if (p.dBaseShift == mode->base) {
        CALC_DISPLAYSTATUS(h_DisplayDC);
        return FALSE;
    }
    std::strcpy(p.szBaseDisplay, mode->conversion);
    p.dBaseShift = mode->base;
    p.wFix = mode->base == 10.0L ? p.wOldFix : 1;
    p.wMaxNumber = mode->maxNumber;
    p.wMaxDecimal = mode->maxDecimal;
    p.wMaxEntier = mode->maxEntier;
    if (mode->base == 10.0L) {
        // The 64-bit pattern of an integer base is read as a signed number.
        if (d_CurrentNumber > d_TwoPow64 / 2.0L) {
            d_CurrentNumber -= d_TwoPow64;
            if (d_CurrentNumber == 0.0L) d_CurrentNumber = -1.0L;
        }
    } else if (std::isnan(d_CurrentNumber) || d_CurrentNumber < d_MinInteger || d_CurrentNumber > d_MaxInteger) {
        if (b_RunMode) b_RunMode = 0;
        SendMessage(hWnd, WM_USER + 217, 0, 0);
        return FALSE;
    }
    CALC_RESETGLOBAL();
    return Redraw(erase);
}

// First steps of the blue and yellow planes.
void ShiftedPlaneStart()
{
    b_YellowShift = 0;
    b_BlueShift = 0;
    b_FixPending = 0;
    ProfileValue.bOn = 1;
}

bool ProgramKeysAllowed()
{
    return !b_RunBlink && !b_PrgmMode;
}

}  // namespace

BOOL CALC_PROCESSBLACKCMD(HWND hWnd, WORD code, LPARAM lParam)
{
    BOOL erase = TRUE;
    if (b_DisplayFrozen && code != 1 && code != 39) b_DisplayFrozen = 0;
    b_FixPending = 0;
    if (CALC_ASKHEXNUMBER(hWnd, code, ProfileValue.dBaseShift)) return FALSE;

    switch (code) {
    case 1: CALC_PROCESSCLEAR(hWnd, 1, &erase); return FALSE;
    case 3:
        if (CALC_PROCESSPOINT(&erase)) {
            CALC_WRITENUMBER(h_DisplayDC, sz_Display, erase);
            return FALSE;
        }
        return Redraw(erase);
    case 4:
        d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, 0, kTwoOp, code, lParam);
        ProfileValue.dLastNumber = d_CurrentNumber;
        CALC_RESETGLOBAL();
        if (!b_DisplayFrozen) b_PendingOp = 0;
        return Redraw(erase);
    case 5:
    case 6:
    case 7:
    case 8:
        if (b_StoPending) {
            w_StoOperator = code;
            return Redraw(erase);
        }
        b_PendingOp = 1;
        return Request(kTwoOp, code, code <= 6 ? 2 : 3, lParam, erase);
    case 9: b_PendingOp = 1; return Request(kTwoOp, code, 4, lParam, erase);
    case 20:
    case 21:
    case 22:
    case 27:
    case 28:
    case 29:
    case 30: return NewRequest(kOneOp, code, 1, lParam, erase);
    case 31: return NewRequest(kOneOp, code, 6, lParam, erase);
    case 39:
        if (!CALC_PROCESSBKSPACE(hWnd))
            CALC_DISPLAYNUMBERTOSTRING(h_DisplayDC, d_CurrentNumber, w_NbEntier, w_NbDecimal,
                                       ProfileValue.szBaseDisplay, "_", erase);
        return FALSE;
    case 44: b_InptPending = 0; return NewRequest(kOneOp, code, 1, lParam, erase);
    case 56:
        b_PendingOp = 0;
        b_InptPending = 1;
        return Request(kOneOp, code, 0, lParam, erase);
    case 60:
        b_PendingOp = 1;
        if (w_ParenCount < 0xFFFF) w_ParenCount += 1;
        return Request(kOneOp, code, 0, lParam, erase);
    case 61:
        NewOperand();
        d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, 0, kTwoOp, code, lParam);
        CALC_RESETGLOBAL();
        if (w_ParenCount == 0) b_PendingOp = 0;
        if (w_ParenCount > 0) w_ParenCount -= 1;
        return Redraw(erase);
    case 100:
        // Posted: the run starts after this key's handling is over.
        if (h_CALCWndProgramm != 0) PostMessage(h_CALCWndProgramm, WM_USER + 202, 100, 0);
        return FALSE;
    case 110: SendMessage(h_CALCWndProgramm, WM_USER + 202, 110, 0); return FALSE;
    case 200:
        b_StoPending = 0;
        b_RclPending = 1;
        return Redraw(erase);
    case 201:
        b_RclPending = 0;
        b_StoPending = 1;
        return Redraw(erase);
    case 202: return NewRequest(WM_USER + 254, 0, 1, lParam, erase);
    case 203:
        NewOperand();
        d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, 1, WM_USER + 253, w_StoOperator, lParam);
        CALC_RESETGLOBAL();
        w_StoOperator = 0;
        return Redraw(erase);
    default: return NotImplementedKey();
    }
}

BOOL CALC_PROCESSBLUECMD(HWND hWnd, WORD code, LPARAM lParam)
{
    BOOL erase = TRUE;
    ShiftedPlaneStart();
    tagPROFILE& p = ProfileValue;
    switch (code) {
    case 2:
        b_FixPending = 1;
        CALC_DISPLAYSTATUS(h_DisplayDC);
        return FALSE;
    case 10:
        if (std::strcmp(p.szDecimalSign, ",") == 0) {
            std::strcpy(p.szDecimalSign, ".");
            std::strcpy(p.szMillierSign, ",");
        } else {
            std::strcpy(p.szDecimalSign, ",");
            std::strcpy(p.szMillierSign, ".");
        }
        return NewRequest(kOneOp, code, 1, lParam, erase);
    case 11:
    case 13: return NewRequest(kTwoOp, code, 3, lParam, erase);
    case 15:
    case 16:
    case 23:
    case 24:
    case 25:
    case 26:
    case 32:
    case 33:
    case 34:
    case 40:
    case 54:
    case 204: return NewRequest(kOneOp, code, 1, lParam, erase);
    case 35:
    case 36:
    case 37:
        b_PendingOp = 0;
        b_InptPending = 0;
        return NewRequest(kOneOp, code, 0, lParam, erase);
    case 42:
        // The operand is the last result, not the current number.
        NewOperand();
        d_CurrentNumber = CALC_ASKCOMPUTE(p.dLastNumber, 0, kOneOp, code, lParam);
        CALC_RESETGLOBAL();
        return Redraw(erase);
    case 45: b_InptPending = 0; return NewRequest(kOneOp, code, 1, lParam, erase);
    case 53:
        CALC_DISPLAYNUMBERTOSTRING(h_DisplayDC, d_CurrentNumber, w_NbEntier, 13, p.szBaseDisplay, "", erase);
        if (SetTimer(hWnd, kTimerFreeze, kFreezeMs, nullptr) != 0) SendMessage(h_CALCWndDesk, WM_USER + 270, 0, 0);
        return FALSE;
    case 57: return NewRequest(kOneOp, code, 0, lParam, erase);
    case 101:
    case 105:
    case 106:
    case 108: return ToProgram(WM_USER + 203, code);
    case 103:
        if (ProgramKeysAllowed()) SendMessage(h_CALCWnd, WM_SYSCOMMAND, 2020, 0);
        return Redraw(erase);
    case 180:
    case 181: return ChangeBase(hWnd, code, erase);
    default: return NotImplementedKey();
    }
}

BOOL CALC_PROCESSYELLOWCMD(HWND hWnd, WORD code, LPARAM lParam)
{
    BOOL erase = TRUE;
    ShiftedPlaneStart();
    tagPROFILE& p = ProfileValue;
    switch (code) {
    case 12:
    case 14: return NewRequest(kTwoOp, code, 3, lParam, erase);
    case 17:
    case 38:
    case 41:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51: return NewRequest(kOneOp, code, 1, lParam, erase);
    case 43:
        b_InptPending = 0;
        b_PendingOp = 0;
        return NewRequest(kOneOp, code, 1, lParam, erase);
    case 52:
        // As FIX n: the decimal setting to return to changes in every base.
        if (p.dBaseShift == 10.0L) p.wFix = 0;
        p.wOldFix = 0;
        [[fallthrough]];
    case 58:
    case 59:
    case 225:
        NewOperand();
        d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, 1, kOneOp, code, lParam);
        CALC_RESETGLOBAL();
        if (b_DisplayFrozen) {
            CALC_WRITENUMBER(h_DisplayDC, sz_Display, erase);
            return FALSE;
        }
        return Redraw(erase);
    case 55: return NewRequest(kOneOp, code, 1, MAKELPARAM(p.wFix, 0), erase);
    case 102:
    case 107:
    case 109:
    case 111:
    case 112: return ToProgram(WM_USER + 204, code);
    case 104:
        if (ProgramKeysAllowed()) SendMessage(h_CALCWnd, WM_SYSCOMMAND, 2021, 0);
        return Redraw(erase);
    case 182:
    case 183: return ChangeBase(hWnd, code, erase);
    case 184:
    case 185:
    case 186:
        p.wBaseAngle = static_cast<WORD>(code - 184);
        NewOperand();
        SendMessage(h_CALCWndCompute, WM_USER + 257, code, 0);
        CALC_RESETGLOBAL();
        return Redraw(erase);
    default: return NotImplementedKey();
    }
}
