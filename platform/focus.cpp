// Keyboard focus, activation of top-level windows and mouse capture.
#include "platform/platform_state.h"

namespace qkt::detail {

void Activate(HWND h)
{
    Window* w = Win(h);
    if (!w || w->parent || w->destroying || w->noActivate || !(w->style & WS_VISIBLE)) return;
    if (g.active != h) {
        const HWND old = g.active;
        g.active = h;
        // Brought to the front, its owned popups still above it.
        w->zseq = ++g.zCounter;
        MarkWindowOnScreen(h);
        for (HWND t : g.topLevels)
            if (Window* o = Win(t); o && o->owner == h) MarkWindowOnScreen(t);
        // The captions show which window is active.
        PaintNonClientIfStale(old);
        PaintNonClientIfStale(h);
    }
    if (!g.focus || TopLevelOf(g.focus) != h) SetFocus(h);
}

}  // namespace qkt::detail

using namespace qkt::detail;

HWND SetFocus(HWND hWnd)
{
    if (!Win(hWnd)) return 0;
    const HWND old = Win(g.focus) ? g.focus : 0;
    if (old == hWnd) return old;
    if (old) SendMessage(old, WM_KILLFOCUS, hWnd, 0);
    if (!Win(hWnd)) return old;
    g.focus = hWnd;
    const HWND top = TopLevelOf(hWnd);
    if (top != g.active) Activate(top);
    if (g.focus == hWnd) SendMessage(hWnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus()
{
    return Win(g.focus) ? g.focus : 0;
}

HWND SetCapture(HWND hWnd)
{
    if (!Win(hWnd)) return 0;
    const HWND old = Win(g.capture) ? g.capture : 0;
    g.capture = hWnd;
    return old;
}

BOOL ReleaseCapture()
{
    g.capture = 0;
    return TRUE;
}

HWND GetCapture()
{
    return Win(g.capture) ? g.capture : 0;
}

BOOL GetCursorPos(POINT* pt)
{
    if (!pt) return FALSE;
    *pt = g.cursor;
    return TRUE;
}
