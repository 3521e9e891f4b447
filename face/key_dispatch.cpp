// A key id pressed on the face becomes one command message of the chosen plane
// for the key master. Clicks, the keyboard and the automatic switch-off all
// come through here.
#include "face/face.h"
#include "frame/calc_globals.h"

namespace {
// At most one of the two selects is 1, since pressing either select key clears the other.
std::int16_t b_BlueSelect;
std::int16_t b_YellowSelect;
std::int16_t b_KeysLocked;

void SendKeyCommand(int id, int plane)
{
    UINT message = 0;
    WORD code = 0;
    if (!CALC_KeyCommand(id, plane, &message, &code)) return;
    // A digit carries its digit in lParam too.
    SendMessage(h_CALCWndCurMaster, message, code, message == kMsgDigit ? code : 0);
}
}  // namespace

BOOL CALC_DispatchKey(int id)
{
    if (id < kKeyFirst || id > kKeyLast) {
        b_BlueSelect = 0;
        b_YellowSelect = 0;
        return FALSE;
    }
    // Tested before the lock, so clear works while the keys are locked; a pending select does not
    // change its command.
    if (id == kKeyClear) {
        SendKeyCommand(id, kPlaneBlack);
        b_BlueSelect = 0;
        b_YellowSelect = 0;
        return TRUE;
    }
    // A locked key counts as handled, and a pending select survives it.
    if (b_KeysLocked && id != kKeyRunStop) return TRUE;
    if (id == kKeyBlue) {
        // Pressing the same select key twice goes 0, 1, 0, yet the master gets the same shift
        // message both times.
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
    // A select lasts for one key. SendMessage returns after the master has handled the command, so
    // the select is still set during that handling.
    SendKeyCommand(id, b_BlueSelect ? kPlaneBlue : b_YellowSelect ? kPlaneYellow : kPlaneBlack);
    b_BlueSelect = 0;
    b_YellowSelect = 0;
    return TRUE;
}

// The plane is tested before the digit range: 3007 gives kMsgBlue with 105 on the blue plane, but
// kMsgDigit with 7 on the black one. On FALSE both outputs stay unwritten.
BOOL CALC_KeyCommand(int id, int plane, UINT* message, WORD* code)
{
    const tagKEYDEF* key = CALC_FindKey(id);
    if (key == nullptr || id == kKeyBlue || id == kKeyYellow) return FALSE;
    if (id == kKeyClear) {
        *message = kMsgBlack;
        *code = kCodeClear;
    } else if (plane == kPlaneBlue) {
        *message = kMsgBlue;
        *code = key->blue;
    } else if (plane == kPlaneYellow) {
        *message = kMsgYellow;
        *code = key->yellow;
    } else if (id <= kKeyDigit9) {
        *message = kMsgDigit;
        *code = static_cast<WORD>(id - kKeyDigit0);
    } else {
        *message = kMsgBlack;
        *code = key->black;
    }
    return TRUE;
}

void CALC_LockKeys(WPARAM wParam, bool lock)
{
    // A wParam other than 0 leaves the lock as it was, for locking and unlocking alike.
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
