// The face dialog: key map, plane flags, key lock, key dispatch.
#pragma once

#include "platform/platform.h"

BOOL CALC_DeskProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// One key of the face.
struct tagKEYDEF {
    int id;              // control id 3000..3036
    const char* stem;    // picture stem, "_UP" / "_DN" appended
    int x, y, width, height;
    const char* face;    // legend on the key (UTF-8)
    WORD black;          // black-plane code; for digit keys the digit
    WORD blue;
    WORD yellow;
    const char* blueLegend;    // printed legends above the key (UTF-8), "" if none
    const char* yellowLegend;
};
// The 37 keys in the order of the face template.
const tagKEYDEF* CALC_KeyTable(int* count);
const tagKEYDEF* CALC_FindKey(int id);

struct FaceView {
    bool blueSelect, yellowSelect, keysLocked;
};
FaceView CALC_InspectFace();

void CALC_ResetFaceModule();

// Layout and cover.
void CALC_POSALLWINDOWS(HWND hDlg);
void CALC_SHOWHIDEALLWINDOWS(HWND hDlg, int nCmdShow);

// Drawing of the face and its keys.
void CALC_PAINT(HWND hWnd);
void CALC_BUTTONDRAW(HDC hDC, int id);
void CALC_BUTTONDOWN(HDC hDC, int id);
void CALC_BUTTONUP(HDC hDC, int id);
BOOL CALC_DRAWBUTTON(HDC hDC, const char* lpszName);

// The magnifier: registers "CALCZOOM" and creates the hidden popup.
BOOL CALC_CREATEZOOM();
LRESULT CALC_ZOOMWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void CALC_ResetZoomModule();

// The command message and code that key id sends on a plane (0 black, 1
// blue, 2 yellow): a digit key's digit, the clear key's code whatever the
// plane. FALSE for the shift keys and ids outside the face.
enum { kPlaneBlack, kPlaneBlue, kPlaneYellow };
BOOL CALC_KeyCommand(int id, int plane, UINT* message, WORD* code);

// The dispatch of a key id (WM_COMMAND to the face) and the key lock.
BOOL CALC_DispatchKey(int id);
void CALC_LockKeys(WPARAM wParam, bool lock);
void CALC_ResetKeyDispatch();
