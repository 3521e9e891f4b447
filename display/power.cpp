// The display's timers of the device: the end of a timed text, the 15-second
// tick with the economy and battery counters, the low-power blink, and a new
// battery.
#include <cmath>

#include "display/display.h"
#include "display/display_state.h"
#include "frame/calc_globals.h"

using namespace dsp;

namespace {

constexpr WORD kLowPowerTicks = 11;  // below this the low-power annunciator blinks

// Shift and the clear key, pressed on the face: switches the calculator off.
void SwitchOff()
{
    SendMessage(h_CALCWndDesk, WM_COMMAND, kKeyBlue, 0);
    SendMessage(h_CALCWndDesk, WM_COMMAND, kKeyClear, 0);
}

}  // namespace

namespace dsp {

void FreezeTimerEnd(HWND hWnd)
{
    // A program started meanwhile holds the lock for its run: its end unlocks.
    if (!b_RunMode) SendMessage(h_CALCWndDesk, kMsgUnlockKeys, 0, 0);
    KillTimer(hWnd, kTimerFreeze);
    b_DisplayFrozen = 0;

    // Never leave an unprintable number on the display.
    Real& x = d_CurrentNumber;
    if (ProfileValue.dBaseShift == 10) {
        if (qkt::IsNan(x) || x > kDecimalAbove)
            x = kDecimalLargest;
        else if (x < -kDecimalLargest)
            x = -kDecimalLargest;
    } else {
        if (qkt::IsNan(x) || x > d_MaxInteger)
            x = d_MaxInteger;
        else if (x < d_MinInteger)
            x = d_MinInteger;
    }
    RedrawNumber(TRUE);
}

void PowerTick(HWND hWnd)
{
    tagPROFILE& p = ProfileValue;
    if (p.wEco == 0)
        SwitchOff();
    else
        p.wEco -= 1;

    if (p.wPower == 0) {
        KillTimer(hWnd, kTimerFreeze);
        KillTimer(hWnd, kTimerRun);
        KillTimer(hWnd, kTimerPower);
        KillTimer(hWnd, kTimerLowPower);
        b_LowPowerTimer = 0;
        SwitchOff();
        return;
    }
    if (p.wPower == kNoPowerCount) return;  // no battery counting
    if (!b_LowPowerTimer && p.wPower < kLowPowerTicks) {
        SetTimer(hWnd, kTimerLowPower, kBlinkMs, nullptr);
        b_LowPowerTimer = 1;
    }
    p.wPower -= 1;
}

void LowPowerBlink()
{
    b_LowPowerBlink = b_LowPowerBlink == 0 ? 1 : 0;
    CALC_DISPLAYSTATUS(h_DisplayDC);
}

}  // namespace dsp

void CALC_NewBattery()
{
    tagPROFILE& p = ProfileValue;
    if (p.wPower == kNoPowerCount) return;  // no battery is counted
    p.wPower = CALC_DefaultProfile().wPower;
    KillTimer(h_CALCWndDisplay, kTimerLowPower);
    b_LowPowerTimer = 0;
    b_LowPowerBlink = 0;
    CALC_DISPLAYSTATUS(h_DisplayDC);
}
