// What a window does with a message its procedure leaves alone.
#include <algorithm>
#include <cstring>

#include "platform/iconic.h"
#include "platform/input.h"
#include "platform/resources_access.h"
#include "platform/window.h"
#include "platform/window_class.h"

namespace qkt::detail {

namespace {

// Carries out the default reaction to a window message: closing, erasing, choosing a cursor,
// reading or setting the text, and the system commands. Cursor and wheel messages travel up the
// parent chain through SendMessage, so an ancestor's own procedure can answer first. The move
// command instead runs a nested message loop that holds the mouse capture until the move ends.
// Handlers here can destroy the window, so a Window pointer must be looked up again after messages
// were dispatched.
constexpr int kMoveStep = 8;

// The move command: the arrow keys move the window, so does the mouse;
// Return or a click ends it where it is, Escape puts it back.
void MoveLoop(HWND h)
{
    Window* w = Win(h);
    if (!w || w->parent || (w->style & WS_MINIMIZE) || !IsWindowVisible(h)) return;
    const POINT start{w->x, w->y};
    // Moves are relative to the last pointer position: from (100, 50) to (103, 48) shifts the
    // window by +3, -2, wherever the pointer lies in it.
    POINT last = g_input->cursor;
    SetCapture(h);
    SetCursor(kArrowCursor);
    MSG msg;
    for (bool done = false; !done;) {
        // Messages dispatched in the previous turn may have destroyed or hidden the window, or
        // taken the capture.
        if (!(w = Win(h)) || !IsWindowVisible(h)) break;
        if (g_wm->capture != h) SetCapture(h);
        if (!GetMessage(&msg, 0, 0, 0)) {
            // This loop consumed the quit message, so it is posted again for the loop outside.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsMouseMessage(msg.message) && msg.hwnd == h) {
            if (msg.message == WM_MOUSEMOVE)
                MoveWindow(h, w->x + msg.pt.x - last.x, w->y + msg.pt.y - last.y, w->w, w->h, TRUE);
            else
                done = true;
            last = msg.pt;
            continue;
        }
        if (msg.message == WM_KEYDOWN) {
            int dx = 0, dy = 0;
            switch (msg.wParam) {
            case VK_LEFT: dx = -kMoveStep; break;
            case VK_RIGHT: dx = kMoveStep; break;
            case VK_UP: dy = -kMoveStep; break;
            case VK_DOWN: dy = kMoveStep; break;
            case VK_ESCAPE:
                MoveWindow(h, start.x, start.y, w->w, w->h, TRUE);
                [[fallthrough]];
            case VK_RETURN:
                // The loop ends on the key-down, before reading the character belonging to it; its
                // code (13 or 27) is left here for the input state.
                g_input->swallowChar = static_cast<unsigned>(msg.wParam);
                done = true;
                break;
            default: break;
            }
            if (dx || dy) MoveWindow(h, w->x + dx, w->y + dy, w->w, w->h, TRUE);
            continue;
        }
        if (msg.message == WM_CHAR || msg.message == WM_KEYUP) continue;
        DispatchMessage(&msg);
    }
    if (g_wm->capture == h) ReleaseCapture();
}

// The cursor for a window under the mouse that nobody set one for: its
// class cursor in the client area, else the arrow.
LRESULT DefaultCursor(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT) {
        // A child passes the message up unchanged, so wParam can name a descendant whose class
        // cursor is wanted. A value above 0xFFFF would be cut to some other handle, so hWnd is
        // used.
        const HWND under = wParam <= 0xFFFF && Win(static_cast<HWND>(wParam)) ? static_cast<HWND>(wParam) : hWnd;
        Window* u = Win(under);
        if (u && u->classSlot >= 0 && static_cast<std::size_t>(u->classSlot) < g_classes->classes.size()) {
            if (const HCURSOR c = g_classes->classes[static_cast<std::size_t>(u->classSlot)].wc.hCursor) {
                SetCursor(c);
                return TRUE;
            }
        }
    }
    SetCursor(kArrowCursor);
    return FALSE;
}

}  // namespace

}  // namespace qkt::detail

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
        // The empty BeginPaint and EndPaint pair validates the update region; otherwise WM_PAINT
        // would keep coming.
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_SETCURSOR:
        // The parent has the first say.
        if (w->parent && SendMessage(w->parent, message, wParam, lParam)) return TRUE;
        return DefaultCursor(hWnd, wParam, lParam);
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_MOUSEWHEEL:
        // A child that does not scroll leaves the turn to its parent.
        return w->parent ? SendMessage(w->parent, message, wParam, lParam) : 0;
    case WM_SETTEXT:
        return SetWindowText(hWnd, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        // Capped because 0xFFFFFFFF would become a size of -1 as an int.
        return GetWindowText(hWnd, reinterpret_cast<char*>(lParam), static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command: 0xF012 counts as 0xF010.
        switch (wParam & 0xFFF0) {
        // Sent as WM_CLOSE, so the window's own procedure can refuse to close.
        case SC_CLOSE: SendMessage(hWnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: MinimizeWindow(hWnd); break;
        case SC_RESTORE: RestoreWindow(hWnd); break;
        case SC_MOVE: MoveLoop(hWnd); break;
        default: break;
        }
        return 0;
    default:
        return 0;
    }
}
