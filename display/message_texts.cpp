// The texts other windows make the display show: calculation errors, the
// overflow with its timed key lock, the busy text, and the accepted-calculation
// notice.
#include <cstring>

#include "display/display.h"
#include "display/display_state.h"
#include "frame/calc_globals.h"

using namespace dsp;

namespace {

struct ErrorText {
    UINT message;
    const char* text;
};
const ErrorText kErrorTexts[] = {
    {kMsgErrorFunc, " Error - Func"}, {kMsgErrorStat, " Error - Stat"}, {kMsgErrorLabel, " Error - Lbl"},
    {kMsgTooBig, " too big     "}, {kMsgErrorFull, " Error - Full"}, {kMsgErrorSub, " Error - Sub"},
};
constexpr const char* kOverflowText = " OFLO        ";
constexpr const char* kBusyText = " running     ";

}  // namespace

namespace dsp {

void ShowMessageText(HWND hWnd, UINT message)
{
    if (message == kMsgOverflow) {
        CopyDisplayText(sz_Display, kOverflowText);
        b_YellowShift = 0;
        b_BlueShift = 0;
        b_DisplayFrozen = 1;
        CALC_WRITENUMBER(h_DisplayDC, sz_Display, TRUE);
        if (SetTimer(hWnd, kTimerFreeze, kFreezeMs, nullptr) != 0) SendMessage(h_CALCWndDesk, kMsgLockKeys, 0, 0);
        return;
    }
    if (message == kMsgWorking) {
        CopyDisplayText(sz_Display, kBusyText);
        b_YellowShift = 0;
        b_BlueShift = 0;
        CALC_WRITENUMBER(h_DisplayDC, sz_Display, TRUE);
        return;
    }
    if (message == kMsgAccepted) {
        ProfileValue.bOn = 1;
        return;
    }
    for (const ErrorText& e : kErrorTexts) {
        if (e.message != message) continue;
        CopyDisplayText(sz_Display, e.text);
        // The base change that failed ends the entry.
        if (message == kMsgTooBig) CALC_RESETGLOBAL();
        b_DisplayFrozen = 1;
        CALC_WRITENUMBER(h_DisplayDC, sz_Display, TRUE);
        ProfileValue.bOn = 2;
        return;
    }
}

}  // namespace dsp
