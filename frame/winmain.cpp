// Start-up: classes, settings, the main window, the face and the message loop.
#include <cstring>

#include "face/face.h"
#include "frame/calc_globals.h"
#include "frame/entry.h"
#include "frame/frame.h"

namespace {
WNDPROC lp_procOldButton;
DLGPROC lp_procDesk;
}  // namespace

WNDPROC CALC_OldButtonProc()
{
    return lp_procOldButton;
}

BOOL CALC_InitGlobalString(HINSTANCE hInstance)
{
    LoadString(hInstance, 1000, sz_AppName, 81);
    LoadString(hInstance, 1001, sz_AppTitle, 81);
    return 1;
}

BOOL CALC_Init(HINSTANCE hInstance)
{
    h_CALCInst = hInstance;
    CALC_InitGlobalString(hInstance);
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = CALC_WndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, "CALC_ICON");
    wc.hCursor = LoadCursor(hInstance, "CALC_CURSOR");
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = sz_AppName;
    return RegisterClass(&wc) != 0;
}

namespace {

// "Mybutton": the system button with our procedure in front of it.
bool RegisterKeyButtonClass()
{
    WNDCLASS wc{};
    if (!GetClassInfo(0, "button", &wc)) CALC_ErrorBox(141, kModuleFrame);
    lp_procOldButton = wc.lpfnWndProc;
    wc.hInstance = h_CALCInst;
    wc.lpszClassName = "Mybutton";
    wc.lpfnWndProc = CALC_MyButton;
    return RegisterClass(&wc) != 0;
}

// The main window: the face's picture within a border and below the
// caption, at the place the settings keep (a signed word: a window may have
// been left of or above the screen).
RECT MainWindowRectOf(const tagPROFILE& settings)
{
    int width = 0, height = 0;
    CALC_PictureSize("CALC_DESK", &width, &height);
    const int x = static_cast<std::int16_t>(settings.wPosX), y = static_cast<std::int16_t>(settings.wPosY);
    return RECT{x, y, x + width + 2, y + height + 21};
}

}  // namespace

const char* const* CALC_StartPictures()
{
    // The face (which also sizes the main window), the notice box and the display.
    static const char* const pictures[] = {"CALC_DESK", "LICENCE", "DISPLAY", nullptr};
    return pictures;
}

RECT CALC_MainWindowRect(const char* settingsFile)
{
    return MainWindowRectOf(CALC_PeekPrivateProfileValue(settingsFile));
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, char*, int nCmdShow)
{
    if (hPrevInstance != 0 || !CALC_Init(hInstance)) {
        MessageBox(0, "Quorvel Calc will not run (again)...", kBoxCaption, MB_ICONEXCLAMATION);
        return 0;
    }
    CALC_GetPrivateProfileValue();

    const RECT place = MainWindowRectOf(ProfileValue);
    h_CALCWnd = CreateWindow(sz_AppName, sz_AppTitle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, place.left, place.top,
                             place.right - place.left, place.bottom - place.top, 0, 0, h_CALCInst, nullptr);
    if (!h_CALCWnd) {
        MessageBox(0, "Quorvel Calc can't create window...", kBoxCaption, MB_ICONEXCLAMATION);
        return 0;
    }
    if (!RegisterKeyButtonClass()) return 0;

    h_CALCWndLicence = CreateDialog(h_CALCInst, "LICENCEBOX", h_CALCWnd, CALC_Licence);

    lp_procDesk = CALC_DeskProc;
    h_CALCWndDesk = CreateDialog(h_CALCInst, "DESKBOX", h_CALCWnd, lp_procDesk);

    HMENU systemMenu = GetSystemMenu(h_CALCWnd, FALSE);
    AppendMenu(systemMenu, MF_SEPARATOR, 0, nullptr);
    // Inserted before item kSysOpen, which does not exist yet: the popup goes to the end.
    InsertMenu(systemMenu, kSysOpen, MF_BYCOMMAND | MF_POPUP, LoadMenu(h_CALCInst, "HELPMENU"), "&Help");
    AppendMenu(systemMenu, MF_SEPARATOR, 0, nullptr);
    if (ProfileValue.bOpen)
        AppendMenu(systemMenu, MF_STRING, kSysCover, "C&over");
    else
        AppendMenu(systemMenu, MF_STRING, kSysOpen, "&Open");
    CALC_SetCoverIcon();
    AppendMenu(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(systemMenu, MF_STRING, kSysAbout, "A&bout...");
    AppendMenu(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(systemMenu, MF_STRING, kSysCopy, "&Copy");
    AppendMenu(systemMenu, MF_STRING, kSysPaste, "&Paste");
    AppendMenu(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(systemMenu, MF_STRING, kSysNewBattery, "New &Battery");

    ShowWindow(h_CALCWnd, nCmdShow);
    UpdateWindow(h_CALCWnd);
    CALC_OfferRecovery(h_CALCWnd);

    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        CALC_KeepSessionSoon(msg.message == WM_TIMER);
    }
    return 0;
}

FrameView CALC_InspectFrame()
{
    return FrameView{&ProfileValue, h_CALCWnd, h_CALCWndDesk, h_CALCWndProgramm};
}

void CALC_ResetFrameModule()
{
    lp_procOldButton = nullptr;
    lp_procDesk = nullptr;
    CALC_ResetSettingsFile();
    CALC_ResetSessionKeeping();
    CALC_ResetKeyboard();
}
