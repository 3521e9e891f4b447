// The main window: owns the display font and the settings write, turns the
// keyboard into key presses, carries out the system commands and closes with
// the save question.
#include "face/face.h"
#include "frame/calc_globals.h"
#include "frame/frame.h"

WNDPROC CALC_OldButtonProc();

namespace {

HCURSOR hCursor;

void CleanUp(HWND hWnd)
{
    if (RemoveFontResource("calcfont.fon")) SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    CALC_WritePrivateProfileValue();
    (void)hWnd;
}

LRESULT Close(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    int answer = IDNO;
    if (!b_Saved)
        answer = MessageBox(h_CALCWnd, "Save the previous Programm ?", "QUORVEL KT CALC",
                            MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        SendMessage(h_CALCWnd, WM_SYSCOMMAND, 2021, 0);
        if (!b_Saved) SendMessage(h_CALCWndDisplay, WM_USER + 210, 0, reinterpret_cast<LPARAM>("None"));
        return 0;
    }
    if (answer == IDCANCEL) return 0;
    SendMessage(h_CALCWndDisplay, WM_USER + 210, 0, reinterpret_cast<LPARAM>("None"));
    if (message == WM_QUERYENDSESSION) CleanUp(hWnd);
    return DefWindowProc(hWnd, message, wParam, lParam);
}

}  // namespace

LRESULT CALC_WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (AddFontResource("calcfont.fon")) SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
        hCursor = LoadCursor(h_CALCInst, "CALC_CURSOR");
        SetTimer(hWnd, 500, 10000, nullptr);
        return 0;
    case WM_TIMER:
        KillTimer(hWnd, 500);
        if (h_CALCWndLicence) {
            DestroyWindow(h_CALCWndLicence);
            h_CALCWndLicence = 0;
        }
        return 0;
    case WM_MOVE:
        if (!IsIconic(hWnd)) {
            RECT r;
            GetWindowRect(hWnd, &r);
            ProfileValue.wPosX = static_cast<WORD>(r.left);
            ProfileValue.wPosY = static_cast<WORD>(r.top);
        }
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT) {
            SetCursor(hCursor);
            return 1;
        }
        return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_ERASEBKGND:
        return 0;
    case WM_KEYDOWN:
        CALC_KeyboardChar(wParam, lParam);
        return 0;
    case WM_CHAR:
        CALC_TranslateChar(wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        SendMessage(h_CALCWndZoom, WM_USER + 280, 0, 0);
        return 0;
    case WM_RBUTTONUP:
        SendMessage(h_CALCWndZoom, WM_USER + 282, 0, 0);
        return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        return Close(hWnd, message, wParam, lParam);
    case WM_DESTROY:
        CleanUp(hWnd);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

LRESULT CALC_MyButton(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 0;
    case WM_MOUSEMOVE:
        PostMessage(h_CALCWndZoom, WM_USER + 281, wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        SendMessage(h_CALCWndZoom, WM_USER + 280, 0, 0);
        return 0;
    case WM_RBUTTONUP:
        SendMessage(h_CALCWndZoom, WM_USER + 282, 0, 0);
        return 0;
    default:
        return CallWindowProc(CALC_OldButtonProc(), hWnd, message, wParam, lParam);
    }
}
