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

void SendKeyCommand(int id, int plane)
{
    UINT message = 0;
    WORD code = 0;
    if (!CALC_KeyCommand(id, plane, &message, &code)) return;
    // A digit carries its digit in lParam too.
    SendMessage(h_CALCWndCurMaster, message, code, message == WM_USER + 201 ? code : 0);
}
}  // namespace

BOOL CALC_DispatchKey(int id)
{
    if (id < 3000 || id > 3036) {
        b_BlueSelect = 0;
        b_YellowSelect = 0;
        return FALSE;
    }
    if (id == kClearKey) {
        SendKeyCommand(id, kPlaneBlack);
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
    SendKeyCommand(id, b_BlueSelect ? kPlaneBlue : b_YellowSelect ? kPlaneYellow : kPlaneBlack);
    b_BlueSelect = 0;
    b_YellowSelect = 0;
    return TRUE;
}

BOOL CALC_KeyCommand(int id, int plane, UINT* message, WORD* code)
{
    const tagKEYDEF* key = CALC_FindKey(id);
    if (key == nullptr || id == kBlueKey || id == kYellowKey) return FALSE;
    if (id == kClearKey) {
        *message = WM_USER + 202;
        *code = key->black;
    } else if (plane == kPlaneBlue) {
        *message = WM_USER + 203;
        *code = key->blue;
    } else if (plane == kPlaneYellow) {
        *message = WM_USER + 204;
        *code = key->yellow;
    } else if (id <= 3009) {
        *message = WM_USER + 201;
        *code = static_cast<WORD>(id - 3000);
    } else {
        *message = WM_USER + 202;
        *code = key->black;
    }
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
