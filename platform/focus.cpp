// Keyboard focus, activation of top-level windows and mouse capture.
#include "platform/input.h"
#include "platform/nonclient.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace qkt::detail {

// A child window, one being destroyed, one marked noActivate or a hidden one is passed over, and
// nothing changes.
void Activate(HWND h)
{
    Window* w = Win(h);
    if (!w || w->parent || w->destroying || w->noActivate || !(w->style & WS_VISIBLE)) return;
    if (g_wm->active != h) {
        const HWND old = g_wm->active;
        g_wm->active = h;
        // Brought to the front, its owned popups still above it.
        w->zseq = ++g_wm->zCounter;
        MarkWindowOnScreen(h);
        for (HWND t : g_wm->topLevels)
            if (Window* o = Win(t); o && o->owner == h) MarkWindowOnScreen(t);
        // The captions show which window is active.
        PaintNonClientIfStale(old);
        PaintNonClientIfStale(h);
    }
    // SetFocus and Activate call each other. The recursion ends because SetFocus stores the focus
    // before it activates, so this test then finds the focus inside h already.
    if (!g_wm->focus || TopLevelOf(g_wm->focus) != h) SetFocus(h);
}

}  // namespace qkt::detail

using namespace qkt::detail;

HWND SetFocus(HWND hWnd)
{
    if (!Win(hWnd)) return 0;
    const HWND old = Win(g_wm->focus) ? g_wm->focus : 0;
    if (old == hWnd) return old;
    if (old) SendMessage(old, WM_KILLFOCUS, hWnd, 0);
    // The WM_KILLFOCUS handler can run any code, even destroy hWnd, so the handle is looked up
    // again before the focus goes to it.
    if (!Win(hWnd)) return old;
    g_wm->focus = hWnd;
    const HWND top = TopLevelOf(hWnd);
    if (top != g_wm->active) Activate(top);
    // Activation may have moved the focus on, so hWnd is told of it only if it still holds it.
    if (g_wm->focus == hWnd) SendMessage(hWnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus()
{
    // The stored handle may belong to a window that is gone; that counts as no focus.
    return Win(g_wm->focus) ? g_wm->focus : 0;
}

HWND SetCapture(HWND hWnd)
{
    if (!Win(hWnd)) return 0;
    const HWND old = Win(g_wm->capture) ? g_wm->capture : 0;
    g_wm->capture = hWnd;
    return old;
}

BOOL ReleaseCapture()
{
    g_wm->capture = 0;
    return TRUE;
}

HWND GetCapture()
{
    return Win(g_wm->capture) ? g_wm->capture : 0;
}

BOOL GetCursorPos(POINT* pt)
{
    if (!pt) return FALSE;
    *pt = g_input->cursor;
    return TRUE;
}
