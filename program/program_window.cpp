// The program window: a hidden child of the face that owns the program
// memory, takes the keys in program mode and while a program runs or waits
// for a label, and stops a run when an error report reaches it.
#include "display/display.h"
#include "frame/calc_globals.h"
#include "program/program_state.h"

using namespace prg;

namespace {

// The hexadecimal letter keys give the labels A to F, whatever the base.
void OnBlackKey(HWND hWnd, WORD code, LPARAM lParam)
{
    if ((b_GotoPendingPrg || b_LablPendingPrg || b_XeqPendingPrg) && CALC_ASKHEXNUMBER(hWnd, code, 16)) return;
    if (CALC_RESETBOOL(kMsgBlack, code)) CALC_PRGPROCESSBLACKCMD(h_CALCWndDisplay, code, lParam);
}

void OnErrorReport(UINT message, WPARAM wParam, LPARAM lParam)
{
    b_RunMode = 0;
    SendMessage(h_CALCWndDesk, kMsgUnlockKeys, 0, 0);
    SendMessage(h_CALCWndDisplay, message, wParam, lParam);
}

}  // namespace

void CALC_INITPROGRAMM(HWND hWndParent)
{
    h_CALCWndProgramm = CALC_CreateChildWindow("Programm", CALC_WndProcProgramm, WS_CHILD, hWndParent, 55,
                                               kModuleProgram);
}

LRESULT CALC_WndProcProgramm(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WORD code = static_cast<WORD>(wParam);
    switch (message) {
    case WM_CREATE: CreateProgramMemory(); return 0;
    case WM_DESTROY: FreeProgramMemory(); return 0;
    case kMsgStopRun: b_RunMode = 0; return 0;
    case kMsgShift:
        SendMessage(h_CALCWndDisplay, message, wParam, lParam);
        b_ShiftLastPrg = 1;
        return 0;
    case kMsgDigit:
        CALC_PRGPROCESSNUMBER(h_CALCWndDisplay, code);
        b_ShiftLastPrg = 0;
        return 0;
    case kMsgBlack:
        OnBlackKey(hWnd, code, lParam);
        b_ShiftLastPrg = 0;
        return 0;
    case kMsgBlue:
        if (CALC_RESETBOOL(message, code)) CALC_PRGPROCESSBLUECMD(h_CALCWndDisplay, code, lParam);
        b_ShiftLastPrg = 0;
        return 0;
    case kMsgYellow:
        if (CALC_RESETBOOL(message, code)) CALC_PRGPROCESSYELLOWCMD(h_CALCWndDisplay, code, lParam);
        b_ShiftLastPrg = 0;
        return 0;
    // The statistics error (215) stops a run like the others, so that a
    // program never goes on with a mean or a regression that has no data.
    case kMsgErrorFunc:
    case kMsgErrorStat:
    case kMsgErrorLabel:
    case kMsgTooBig:
    case kMsgOverflow:
    case kMsgErrorFull:
    case kMsgErrorSub: OnErrorReport(message, wParam, lParam); return 0;
    case kMsgWorking:
    case kMsgAccepted: SendMessage(h_CALCWndDisplay, message, wParam, lParam); return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

ProgramView CALC_InspectProgram()
{
    return ProgramView{b_EditModePrg != 0, w_IdxCurPrgLine, w_IdxMaxPrgLine, b_RunMode != 0, b_Saved != 0};
}

void CALC_ResetProgramModule()
{
    ResetProgramMemory();
    ResetProgramKeys();
    ResetRunLoop();
    ResetFileDialog();
    ResetProgramFile();
}
