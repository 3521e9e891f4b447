// A key id pressed on the face becomes one command message of the chosen plane
// for the key master. Clicks, the keyboard and the automatic switch-off all
// come through here.
#include "face/face.h"
#include "frame/calc_globals.h"

namespace {
std::int16_t b_BlueSelect;
std::int16_t b_YellowSelect;
std::int16_t b_KeysLocked;

constexpr int kBlueKey = 3018;
constexpr int kYellowKey = 3036;
constexpr int kClearKey = 3019;
constexpr int kRunStopKey = 3031;
}  // namespace

BOOL CALC_DispatchKey(int id)
{
    if (id < 3000 || id > 3036) {
        b_BlueSelect = 0;
        b_YellowSelect = 0;
        return FALSE;
    }
    if (id == kClearKey) {
        SendMessage(h_CALCWndCurMaster, WM_USER + 202, 1, 0);
        b_BlueSelect = 0;
        b_YellowSelect = 0;
        return TRUE;
    }
    if (b_KeysLocked && id != kRunStopKey) return TRUE;
    if (id == kBlueKey) {
        b_BlueSelect = 1 - b_BlueSelect;
        b_YellowSelect = 0;
        SendMessage(h_CALCWndCurMaster, WM_USER + 200, 390, 0);
        return TRUE;
    }
    if (id == kYellowKey) {
        b_YellowSelect = 1 - b_YellowSelect;
        b_BlueSelect = 0;
        SendMessage(h_CALCWndCurMaster, WM_USER + 200, 391, 0);
        return TRUE;
    }
    const tagKEYDEF* key = CALC_FindKey(id);
    if (b_BlueSelect) {
        SendMessage(h_CALCWndCurMaster, WM_USER + 203, key->blue, 0);
    } else if (b_YellowSelect) {
        SendMessage(h_CALCWndCurMaster, WM_USER + 204, key->yellow, 0);
    } else if (id <= 3009) {
        const WORD digit = static_cast<WORD>(id - 3000);
        SendMessage(h_CALCWndCurMaster, WM_USER + 201, digit, digit);
    } else {
        SendMessage(h_CALCWndCurMaster, WM_USER + 202, key->black, 0);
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
