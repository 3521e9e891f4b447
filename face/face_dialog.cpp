// The face dialog "DESKBOX": paints the calculator picture, holds the 37 key
// buttons, creates the other windows of the calculator and hands key presses
// to the dispatch.
#include <cstdio>

#include "compute/compute.h"
#include "display/display.h"
#include "face/face.h"
#include "frame/calc_globals.h"
#include "program/program.h"

namespace {

// Sizes the dialog from the open picture even when the calculator starts closed; if that picture
// does not load, the size is 0 x 0. The child windows are set up first, since the calls after them
// use the display's handle. The display is shown whatever bOpen says, and only the key buttons
// follow it.
BOOL InitDialog(HWND hDlg)
{
    int width = 0, height = 0;
    CALC_PictureSize("CALC_DESK", &width, &height);
    MoveWindow(hDlg, 0, 0, width, height, FALSE);
    CALC_CREATEZOOM();
    CALC_INITDISPLAY(hDlg);
    CALC_INITCOMPUTE(hDlg);
    CALC_INITPROGRAMM(hDlg);
    ShowWindow(h_CALCWndDisplay, SW_SHOWNA);
    CALC_SHOWHIDEALLWINDOWS(hDlg, ProfileValue.bOpen ? SW_SHOWNA : SW_HIDE);
    CALC_POSALLWINDOWS(hDlg);
    return TRUE;
}

// A request to draw the whole key wins over a change of selection and gives the raised picture. A
// focus change alone draws nothing. Releasing a key also hands the focus back to the main window,
// because a clicked button would otherwise keep the keyboard.
void DrawItem(const DRAWITEMSTRUCT* item)
{
    if (!item) return;
    if (item->itemAction & ODA_DRAWENTIRE) {
        CALC_BUTTONDRAW(item->hDC, static_cast<int>(item->CtlID));
    } else if (item->itemAction & ODA_SELECT) {
        if (item->itemState & ODS_SELECTED) {
            CALC_BUTTONDOWN(item->hDC, static_cast<int>(item->CtlID));
        } else {
            CALC_BUTTONUP(item->hDC, static_cast<int>(item->CtlID));
            SetFocus(h_CALCWnd);
        }
    }
}

// The resource name is the key's stem plus the suffix, cut at 39 characters. An id missing from
// the key table draws nothing.
void DrawKeyPicture(HDC hDC, int id, const char* suffix)
{
    const tagKEYDEF* key = CALC_FindKey(id);
    if (!key) return;
    char name[40];
    std::snprintf(name, sizeof name, "%s%s", key->stem, suffix);
    CALC_DRAWBUTTON(hDC, name);
}

}  // namespace

BOOL CALC_DeskProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return InitDialog(hDlg);
    case WM_SETFOCUS:
        SetFocus(h_CALCWnd);
        return TRUE;
    case WM_PAINT:
        CALC_PAINT(hDlg);
        return FALSE;
    // TRUE tells Windows the background is done, so nothing is wiped before CALC_PAINT covers it
    // with the picture.
    case WM_ERASEBKGND:
    case WM_CTLCOLOR:
        return TRUE;
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        // A wParam wider than 16 bits is not cut down to a key id: 0x10005 goes on as -1, not as
        // 5.
        return CALC_DispatchKey(wParam > 0xFFFF ? -1 : static_cast<int>(wParam));
    case WM_LBUTTONDOWN:
        // A click on the closed cover opens it, as its system-menu item does.
        if (!ProfileValue.bOpen) SendMessage(h_CALCWnd, WM_SYSCOMMAND, kSysOpen, 0);
        return TRUE;
    case kMsgLockKeys:
        CALC_LockKeys(wParam, true);
        return TRUE;
    case kMsgUnlockKeys:
        CALC_LockKeys(wParam, false);
        return TRUE;
    default:
        return CALC_MouseToZoom(message, wParam, lParam) ? TRUE : FALSE;
    }
}

void CALC_PAINT(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    // Without error lines, a missing picture is skipped silently and EndPaint still runs. The
    // temporary frees its DC and bitmap at the end of this statement.
    MemoryPicture(hDC, ProfileValue.bOpen ? "CALC_DESK" : "COVR_DESK").Draw(hDC);
    EndPaint(hWnd, &ps);
}

void CALC_BUTTONDRAW(HDC hDC, int id) { DrawKeyPicture(hDC, id, "_UP"); }
void CALC_BUTTONDOWN(HDC hDC, int id) { DrawKeyPicture(hDC, id, "_DN"); }
void CALC_BUTTONUP(HDC hDC, int id) { DrawKeyPicture(hDC, id, "_UP"); }

// Returns 1 even when a step failed; failures show only through the error boxes.
BOOL CALC_DRAWBUTTON(HDC hDC, const char* lpszName)
{
    const PictureErrorLines lines = {1167, 1168, 1169, 1170, kModuleFace};
    MemoryPicture(hDC, lpszName, &lines).Draw(hDC);
    return 1;
}

void CALC_POSALLWINDOWS(HWND hDlg)
{
    MoveWindow(h_CALCWndDisplay, 15, 70, 169, 37, FALSE);
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    for (int i = 0; i < count; ++i)
        MoveWindow(GetDlgItem(hDlg, keys[i].id), keys[i].x, keys[i].y, keys[i].width, keys[i].height, FALSE);
}

// Touches the key buttons only; the display window keeps its state.
void CALC_SHOWHIDEALLWINDOWS(HWND hDlg, int nCmdShow)
{
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    for (int i = 0; i < count; ++i) ShowWindow(GetDlgItem(hDlg, keys[i].id), nCmdShow);
}

void CALC_ResetFaceModule()
{
    CALC_ResetKeyDispatch();
    CALC_ResetZoomModule();
}
