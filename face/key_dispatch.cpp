// A key id pressed on the face becomes one command message of the chosen plane
// for the key master. Clicks, the keyboard and the automatic switch-off all
// come through here.
#include "face/face.h"
#include "frame/calc_globals.h"

namespace {
std::int16_t b_BlueSelect;
std::int16_t b_YellowSelect;
std::int16_t b_KeysLocked;
}  // namespace

BOOL CALC_DispatchKey(int id)
{
    if (id < kKeyFirst || id > kKeyLast) {
        b_BlueSelect = 0;
        b_YellowSelect = 0;
        return FALSE;
    }
    if (id == kKeyClear) {
        SendMessage(h_CALCWndCurMaster, kMsgBlack, kCodeClear, 0);
        b_BlueSelect = 0;
        b_YellowSelect = 0;
        return TRUE;
    }
    if (b_KeysLocked && id != kKeyRunStop) return TRUE;
    if (id == kKeyBlue) {
        b_BlueSelect = 1 - b_BlueSelect;
        b_YellowSelect = 0;
        SendMessage(h_CALCWndCurMaster, kMsgShift, kBlueShift, 0);
        return TRUE;
    }
    if (id == kKeyYellow) {
        b_YellowSelect = 1 - b_YellowSelect;
        b_BlueSelect = 0;
        SendMessage(h_CALCWndCurMaster, kMsgShift, kYellowShift, 0);
        return TRUE;
    }
    const tagKEYDEF* key = CALC_FindKey(id);
    if (b_BlueSelect) {
        SendMessage(h_CALCWndCurMaster, kMsgBlue, key->blue, 0);
    } else if (b_YellowSelect) {
        SendMessage(h_CALCWndCurMaster, kMsgYellow, key->yellow, 0);
    } else if (id <= kKeyDigit9) {
        const WORD digit = static_cast<WORD>(id - kKeyDigit0);
        SendMessage(h_CALCWndCurMaster, kMsgDigit, digit, digit);
    } else {
        SendMessage(h_CALCWndCurMaster, kMsgBlack, key->black, 0);
    }
    b_BlueSelect = 0;
    b_YellowSelect = 0;
    return TRUE;
}

void CALC_LockKeys(WPARAM wParam, bool lock)
{
    if (wParam == 0) b_KeysLocked = lock ? 1 : 0;
}

FaceView CALC_InspectFace()
{
    return FaceView{b_BlueSelect != 0, b_YellowSelect != 0, b_KeysLocked != 0};
}

void CALC_ResetKeyDispatch()
{
    b_BlueSelect = b_YellowSelect = b_KeysLocked = 0;
}
