// The main window: owns the display font and the settings write, turns the
// keyboard into key presses, carries out the system commands and closes with
// the save question.
#include "display/display.h"
#include "face/face.h"
#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "frame/help.h"
#include "program/program.h"

namespace {

HCURSOR hCursor;

// The desk window must still exist here, because the keys' class is changed through one of its
// buttons.
void CleanUp(HWND hWnd)
{
    if (RemoveFontResource("calcfont.fon")) SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    // The keys' class gets the system button procedure back.
    SetClassLong(GetDlgItem(h_CALCWndDesk, kKeyFirst), GCL_WNDPROC,
                 reinterpret_cast<LONG_PTR_T>(CALC_OldButtonProc()));
    CALC_WritePrivateProfileValue();
    CALC_WinHelp(hWnd, sz_HelpFileName, HELP_QUIT, 0);
}

// Returning 0 keeps the window open after WM_CLOSE and refuses the end of the session after
// WM_QUERYENDSESSION. Passing the message on lets DefWindowProc destroy the window in the first
// case and agree in the second.
LRESULT Close(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int answer = CALC_AskToSaveProgram(h_CALCWnd);
    if (answer == IDYES) {
        // Saved or not, the calculator stays open.
        if (!b_Saved) SendMessage(h_CALCWndDisplay, kMsgTitle, 0, reinterpret_cast<LPARAM>("None"));
        return 0;
    }
    if (answer == IDCANCEL) return 0;
    // No: the unsaved program is given up, and its keeping with it.
    if (!b_Saved) CALC_DiscardRecovery();
    SendMessage(h_CALCWndDisplay, kMsgTitle, 0, reinterpret_cast<LPARAM>("None"));
    // A session query destroys no window, so no WM_DESTROY follows from it; WM_CLOSE gets its
    // clean-up through that message.
    if (message == WM_QUERYENDSESSION) CleanUp(hWnd);
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// The menu holds one item whose id and text change together, so bOpen must match the id present or
// ModifyMenu finds nothing. With bOpen at 1, the flag becomes 0, kSysCover turns into kSysOpen and
// the desk's windows are hidden.
void ToggleCover()
{
    HMENU systemMenu = GetSystemMenu(h_CALCWnd, FALSE);
    ProfileValue.bOpen = ProfileValue.bOpen ? 0 : 1;
    if (ProfileValue.bOpen) {
        ModifyMenu(systemMenu, kSysOpen, MF_BYCOMMAND | MF_STRING, kSysCover, "C&over");
        CALC_SHOWHIDEALLWINDOWS(h_CALCWndDesk, SW_SHOWNA);
    } else {
        ModifyMenu(systemMenu, kSysCover, MF_BYCOMMAND | MF_STRING, kSysOpen, "&Open");
        CALC_SHOWHIDEALLWINDOWS(h_CALCWndDesk, SW_HIDE);
    }
    InvalidateRect(h_CALCWndDesk, nullptr, FALSE);
    UpdateWindow(h_CALCWndDesk);
    CALC_SetCoverIcon();
}

LRESULT SystemCommand(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case kSysOpen:
    case kSysCover:
        ToggleCover();
        return 0;
    case kSysAbout:
        CALC_AboutCommand(hWnd);
        return 0;
    case kSysHelpIndex:
    case kSysHelpKeyboard:
    case kSysHelpCommands:
    case kSysHelpProcedures:
    case kSysHelpUsing:
        CALC_HelpCommand(hWnd, static_cast<UINT>(wParam));
        return 0;
    case kSysLoad:
        CALC_LoadCommand(hWnd);
        return 0;
    case kSysSave:
        CALC_SaveCommand(hWnd);
        return 0;
    case kSysCopy:
        CALC_CopyNumber(false);
        return 0;
    case kSysPaste:
        CALC_PasteNumber();
        return 0;
    case kSysNewBattery:
        CALC_NewBattery();
        return 0;
    // Close, move and minimise must go on to Windows: its handling of SC_CLOSE is what sends
    // WM_CLOSE.
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

// Reads bOpen, so it is called after the flag is set, at start-up as well as after a toggle.
void CALC_SetCoverIcon()
{
    SetClassWord(h_CALCWnd, GCW_HICON,
                 static_cast<WORD>(LoadIcon(h_CALCInst, ProfileValue.bOpen ? "CALC_ICON" : "CALC_COVR")));
}

LRESULT CALC_WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (AddFontResource("calcfont.fon")) SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
        hCursor = LoadCursor(h_CALCInst, "CALC_CURSOR");
        SetTimer(hWnd, kTimerNotice, 10000, nullptr);
        return 0;
    case WM_TIMER:
        // Works as a one-shot: after 10 seconds the notice closes if it is still there. The timer
        // id is not looked at, so a second timer on this window would end up here too.
        KillTimer(hWnd, kTimerNotice);
        if (h_CALCWndLicence) {
            DestroyWindow(h_CALCWndLicence);
            h_CALCWndLicence = 0;
        }
        return 0;
    case WM_MOVE:
        // A minimised window's position is the icon's and would be saved as the place for the next
        // start.
        if (!IsIconic(hWnd)) {
            RECT r;
            GetWindowRect(hWnd, &r);
            // A place left of the screen survives the unsigned field: -10 is stored as 65526 and
            // read back through int16_t as -10.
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
    case WM_RBUTTONUP:
        CALC_MouseToZoom(message, wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        return SystemCommand(hWnd, message, wParam, lParam);
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        return Close(hWnd, message, wParam, lParam);
    case WM_ENDSESSION:
        // Nobody is asked: the unsaved program is kept for the next start,
        // and the calculator closes.
        if (wParam) {
            CALC_KeepSession();
            DestroyWindow(hWnd);
        }
        return 0;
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
    default:
        // Zoom sees every message but the erase first; a nonzero result means it was used up and
        // the system button never gets it.
        if (CALC_MouseToZoom(message, wParam, lParam)) return 0;
        return CallWindowProc(CALC_OldButtonProc(), hWnd, message, wParam, lParam);
    }
}
