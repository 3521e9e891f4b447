// The face dialog: key map, plane flags, key lock, key dispatch.
#pragma once

#include "platform/platform.h"
#include "protocol/commands.h"
#include "protocol/key_table.h"
#include "protocol/messages.h"

BOOL CALC_DeskProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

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
