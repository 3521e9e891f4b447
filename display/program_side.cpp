// What the display does for the program window: the title, program mode with
// the key master, program texts, the running state with its blinking
// annunciator, and the two tests of a running program.
#include <cstdio>

#include "display/display.h"
#include "display/display_state.h"
#include "frame/calc_globals.h"

using namespace dsp;

namespace {

const char* TextOf(LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    return text != nullptr ? text : "";
}

void SetTitle(const char* name)
{
    std::snprintf(sz_Title, sizeof sz_Title, "QKT Calc [%8s]", name);
    SetWindowText(h_CALCWnd, sz_Title);
}

LRESULT ToggleProgramMode(HWND hWnd)
{
    if (!b_PrgmMode) {
        b_PrgmMode = 1;
        h_CALCWndCurMaster = h_CALCWndProgramm;
        CopyDisplayText(sz_SavedDisplay, sz_Display);
        return 1;
    }
    b_PrgmMode = 0;
    h_CALCWndCurMaster = hWnd;
    CopyDisplayText(sz_Display, sz_SavedDisplay);
    SendMessage(hWnd, kMsgShowText, 0, reinterpret_cast<LPARAM>(sz_Display));
    return 0;
}

void ShowText(WPARAM showNumber, const char* text)
{
    CopyDisplayText(sz_Display, text);
    b_YellowShift = 0;
    b_BlueShift = 0;
    CALC_WRITENUMBER(h_DisplayDC, sz_Display, TRUE);
    if (showNumber != 0) RedrawNumber(TRUE);
}

void SetRunning(HWND hWnd, WPARAM running)
{
    if (running != 0) {
        SetTimer(hWnd, kTimerRun, kBlinkMs, nullptr);
        h_CALCWndCurMaster = h_CALCWndProgramm;
        b_RunBlink = 1;
        return;
    }
    KillTimer(hWnd, kTimerRun);
    h_CALCWndCurMaster = hWnd;
    b_RunBlink = 0;
    CALC_DISPLAYSTATUS(h_DisplayDC);
}

// The current number goes to the compute window as an operand, then the
// compute window answers the test on it.
LRESULT ProgramTest(UINT test, LPARAM lParam)
{
    SendMessage(h_CALCWndCompute, kMsgNewOperand, 0, 0);
    d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, OperatorPriority(kCodeNone), kMsgOneOp, kCodeNone, lParam);
    CALC_RESETGLOBAL();
    RedrawNumber(TRUE);
    return SendMessage(h_CALCWndCompute, test, 0, reinterpret_cast<LPARAM>(&d_CurrentNumber));
}

}  // namespace

namespace dsp {

void RunBlink()
{
    b_RunBlink = b_RunBlink == 0 ? 1 : 0;
    CALC_DISPLAYSTATUS(h_DisplayDC);
}

LRESULT ProgramMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kMsgTitle: SetTitle(TextOf(lParam)); return 0;
    case kMsgProgramMode: return ToggleProgramMode(hWnd);
    case kMsgShowText: ShowText(wParam, TextOf(lParam)); return 0;
    case kMsgRunning: SetRunning(hWnd, wParam); return 0;
    case kMsgTestZero: return ProgramTest(kMsgComputeTestZero, lParam);
    case kMsgTestLessEqual: return ProgramTest(kMsgComputeTestLessEqual, lParam);
    default: return 0;
    }
}

}  // namespace dsp
