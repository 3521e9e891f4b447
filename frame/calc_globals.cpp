/*
 * Holds the state that the calculator's modules share as plain globals, and the small helpers they
 * have in common. Two settings records start from the same defaults, one live and one standing for
 * the settings file. The helpers register and create child windows, load and draw picture
 * resources, pass mouse messages to the magnifier and report failed calls. CALC_ResetGlobals puts
 * the variables back to their starting values, so a new global needs a line there as well as its
 * definition.
 */
#include "frame/calc_globals.h"

#include <cstdio>
#include <cstring>


tagPROFILE ProfileValue = CALC_DefaultProfile();
tagPROFILE ProfileFile = CALC_DefaultProfile();

HINSTANCE h_CALCInst;
HWND h_CALCWnd;
HWND h_CALCWndDesk;
HWND h_CALCWndDisplay;
HWND h_CALCWndCompute;
HWND h_CALCWndProgramm;
HWND h_CALCWndZoom;
HWND h_CALCWndLicence;
HWND h_CALCWndCurMaster;

std::int16_t i_errno;
std::int16_t b_RunMode;
std::int16_t b_Saved = 1;

char sz_AppName[81];
char sz_AppTitle[81];
char sz_Title[81];
char sz_FileName[81];
char sz_HelpFileName[30] = "calchelp.hlp";

// Value initialisation clears the record before the fields are set. The sign fields hold one
// character and its terminator, so a longer string would overrun them. Unit and base are stored
// twice and must agree: wBaseAngle 0 goes with the degree factor, and dBase and dBaseShift are
// both 10.
tagPROFILE CALC_DefaultProfile()
{
    tagPROFILE p{};
    std::strcpy(p.szBaseDisplay, "f");
    std::strcpy(p.szMillierSign, ".");
    std::strcpy(p.szDecimalSign, ",");
    p.dLastNumber = 0;
    for (Real& r : p.dMemory) r = 0;
    p.dAngleUnit = kAngleUnitDeg;
    p.dBaseShift = 10;
    p.dBase = 10;
    p.wFix = 4;
    p.wOldFix = 4;
    p.wMaxNumber = 12;
    p.wMaxDecimal = 11;
    p.wMaxEntier = 12;
    p.wBaseAngle = 0;
    p.bOpen = 0;
    p.bOn = 0;
    p.wPower = 2400;
    p.wEco = 16;
    p.wPosX = 0;
    p.wPosY = 0;
    p.wSci = 0;
    return p;
}

// A mouse move counts as handled even while no magnifier exists. Showing and hiding are sent, so
// they are complete on return.
bool CALC_MouseToZoom(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        // Posted: the magnifier reads the screen after the move is drawn.
        if (h_CALCWndZoom != 0) PostMessage(h_CALCWndZoom, kMsgZoomFollow, wParam, lParam);
        return true;
    case WM_RBUTTONDOWN: SendMessage(h_CALCWndZoom, kMsgZoomShow, 0, 0); return true;
    case WM_RBUTTONUP: SendMessage(h_CALCWndZoom, kMsgZoomHide, 0, 0); return true;
    default: return false;
    }
}

// Pads the line to five digits, so 867 shows as 00867. The box has no owner window.
void CALC_ErrorBox(int line, const char* module)
{
    char text[64];
    std::snprintf(text, sizeof text, "%05d\n%s", line, module);
    MessageBox(0, text, "Warning or Error KT Calc", MB_OK);
}

// The window starts at 0 x 0, so the caller must size it. Only a failed registration shows the
// error box; a failed CreateWindow just returns 0.
HWND CALC_CreateChildWindow(const char* className, WNDPROC proc, DWORD style, HWND parent, int errorLine,
                            const char* module)
{
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = h_CALCInst;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = className;
    if (!RegisterClass(&wc)) {
        CALC_ErrorBox(errorLine, module);
        return 0;
    }
    return CreateWindow(className, "", style, 0, 0, 0, 0, parent, 0, h_CALCInst, nullptr);
}

// The pointer to member picks which line number of the record a failing step reports.
MemoryPicture::MemoryPicture(HDC target, const char* name, const PictureErrorLines* lines)
{
    const auto fail = [lines](int PictureErrorLines::*step) {
        if (lines) CALC_ErrorBox(lines->*step, lines->module);
    };
    picture_ = LoadBitmap(h_CALCInst, name);
    if (!picture_) {
        // Leaves info_ and memDC_ at zero, so Width and Height give 0 and Draw copies nothing.
        if (!lines) return;
        fail(&PictureErrorLines::load);
    }
    if (!GetObject(picture_, sizeof info_, &info_)) fail(&PictureErrorLines::size);
    memDC_ = CreateCompatibleDC(target);
    if (!memDC_) fail(&PictureErrorLines::context);
    old_ = SelectObject(memDC_, picture_);
    if (!old_) fail(&PictureErrorLines::select);
}

MemoryPicture::~MemoryPicture()
{
    if (memDC_) {
        // The old object goes back first, because a bitmap still selected into a DC cannot be
        // deleted.
        SelectObject(memDC_, old_);
        DeleteDC(memDC_);
    }
    if (picture_) DeleteObject(picture_);
}

void MemoryPicture::Draw(HDC target) const
{
    if (memDC_) BitBlt(target, 0, 0, info_.bmWidth, info_.bmHeight, memDC_, 0, 0, SRCCOPY);
}

// Loads the picture only to measure it and frees it before returning. Both outputs are written on
// failure too, so callers may ignore the result and get 0 x 0.
bool CALC_PictureSize(const char* name, int* width, int* height)
{
    BITMAP info{};
    const HBITMAP picture = LoadBitmap(h_CALCInst, name);
    const bool ok = picture && GetObject(picture, sizeof info, &info) != 0;
    if (picture) DeleteObject(picture);
    *width = ok ? info.bmWidth : 0;
    *height = ok ? info.bmHeight : 0;
    return ok;
}

// Clears the handles without destroying the windows behind them.
void CALC_ResetGlobals()
{
    ProfileValue = CALC_DefaultProfile();
    ProfileFile = ProfileValue;
    h_CALCInst = h_CALCWnd = h_CALCWndDesk = h_CALCWndDisplay = 0;
    h_CALCWndCompute = h_CALCWndProgramm = h_CALCWndZoom = h_CALCWndLicence = 0;
    h_CALCWndCurMaster = 0;
    i_errno = 0;
    b_RunMode = 0;
    b_Saved = 1;
    sz_AppName[0] = sz_AppTitle[0] = sz_Title[0] = sz_FileName[0] = '\0';
    std::strcpy(sz_HelpFileName, "calchelp.hlp");
}
