// The magnifier: while the right button is held over the calculator, a small
// popup shows the screen around the pointer enlarged about four times.
#include "face/face.h"
#include "frame/calc_globals.h"

namespace {

constexpr const char* kZoomClass = "CALCZOOM";

std::int16_t i_ZoomX;
std::int16_t i_ZoomY;
std::int16_t b_ZoomOn;

// The 24 x 16 screen pixels around the pointer, into 95 x 63 at (5, 5).
void FollowPointer()
{
    POINT p{};
    GetCursorPos(&p);
    // Half of 24 x 16 is taken off to centre the pointer: at (100, 50) the source starts at (88,
    // 42). Near the left or top edge the start turns negative.
    i_ZoomX = static_cast<std::int16_t>(p.x - 12);
    i_ZoomY = static_cast<std::int16_t>(p.y - 8);
}

void Enlarge(HDC hDC)
{
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // 95 / 24 and 63 / 16 both come to just under 4, so the picture keeps its proportions.
    StretchBlt(hDC, 5, 5, 95, 63, screen, i_ZoomX, i_ZoomY, 24, 16, SRCCOPY);
    DeleteDC(screen);
}

void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    const PictureErrorLines lines = {.load = 207, .size = 210, .context = 208, .select = 209, .module = kModuleFiles};
    MemoryPicture(hDC, "DESKCALCZOOM", &lines).Draw(hDC);
    Enlarge(hDC);
    EndPaint(hWnd, &ps);
}

}  // namespace

LRESULT CALC_ZOOMWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kMsgZoomShow:
        ShowWindow(hWnd, SW_SHOWNA);
        FollowPointer();
        b_ZoomOn = 1;
        InvalidateRect(hWnd, nullptr, FALSE);
        return 0;
    case kMsgZoomFollow:
        if (b_ZoomOn == 1) {
            FollowPointer();
            HDC hDC = GetDC(hWnd);
            Enlarge(hDC);
            ReleaseDC(hWnd, hDC);
        }
        return 0;
    case kMsgZoomHide:
        ShowWindow(hWnd, SW_HIDE);
        b_ZoomOn = 0;
        return 0;
    case WM_PAINT:
        Paint(hWnd);
        return 0;
    case WM_NCMOUSEMOVE:
    case WM_NCRBUTTONUP:
        // The magnifier is over the face: the pointer on its caption is on the
        // calculator too.
        CALC_MouseToZoom(message - WM_NCMOUSEMOVE + WM_MOUSEMOVE, 0, 0);
        return 0;
    default:
        if (CALC_MouseToZoom(message, wParam, lParam)) return 0;
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

BOOL CALC_CREATEZOOM()
{
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = CALC_ZOOMWndProc;
    wc.hInstance = h_CALCInst;
    wc.hCursor = LoadCursor(h_CALCInst, "CALCZOOMCURSOR");
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kZoomClass;
    // Registering fails if the class already exists, and then no window is created and
    // h_CALCWndZoom keeps its value.
    if (!RegisterClass(&wc)) return 0;
    // Without WS_VISIBLE the popup stays hidden until kMsgZoomShow. h_CALCWnd becomes its owner
    // and so has to exist before this call.
    h_CALCWndZoom = CreateWindow(kZoomClass, "QKT Zoom", WS_POPUP | WS_CAPTION, 1, 256, 107, 94, h_CALCWnd, 0,
                                 h_CALCInst, nullptr);
    return h_CALCWndZoom != 0;
}

void CALC_ResetZoomModule()
{
    i_ZoomX = i_ZoomY = 0;
    b_ZoomOn = 0;
}
