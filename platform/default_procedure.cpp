// What a window does with a message its procedure leaves alone.
#include <algorithm>
#include <cstring>

#include "platform/platform_state.h"

using namespace qkt::detail;

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Win(hWnd);
    if (!w) return 0;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_ERASEBKGND: {
        if (!w->classBrush) return 0;
        RECT r{0, 0, ClientWidth(*w), ClientHeight(*w)};
        const HDC dc = wParam > 0xFFFF ? 0 : static_cast<HDC>(wParam);
        return FillRect(dc, &r, w->classBrush) ? 1 : 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_SETCURSOR:
        // The parent has the first say.
        if (w->parent) return SendMessage(w->parent, message, wParam, lParam);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETTEXT:
        return SetWindowText(hWnd, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        return GetWindowText(hWnd, reinterpret_cast<char*>(lParam), static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hWnd, WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}
