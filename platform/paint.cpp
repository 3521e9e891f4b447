// Invalid regions and painting: WM_PAINT is made for a window with an invalid
// region when the queue has nothing else, parents before their children.
#include "platform/paint.h"

#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/nonclient.h"
#include "platform/window.h"

namespace qkt::detail {

namespace {

// The first invalid window of the tree, parents before children. The pump
// asks between any two lines of a running program, so a subtree a search
// found valid is passed over until something in it is invalidated. (A hidden
// window is passed over as it stands: showing it invalidates it.)
HWND FindInTree(HWND h)
{
    Window* w = Win(h);
    if (!w || !(w->style & WS_VISIBLE) || !w->maybeInvalid) return 0;
    if (!Empty(w->invalid)) return h;
    for (HWND k : w->children)
        if (HWND found = FindInTree(k)) return found;
    w->maybeInvalid = false;
    return 0;
}

void Record(HWND h, RECT area, bool erase)
{
    Window* w = Win(h);
    if (!w) return;
    area = Intersect(area, RECT{0, 0, ClientWidth(*w), ClientHeight(*w)});
    if (Empty(area)) return;
    w->invalid = Union(w->invalid, area);
    g_wm->paintPending = true;
    for (Window* a = w; a; a = Win(a->parent)) a->maybeInvalid = true;
    w->erase = w->erase || erase;
    // A parent does not clip its children: its repaint covers them, so they
    // repaint after it where they overlap.
    for (HWND k : w->children) {
        Window* c = Win(k);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        const RECT inter = Intersect(area, RECT{c->x, c->y, c->x + c->w, c->y + c->h});
        if (Empty(inter)) continue;
        const Frame cf = NonClient(c->style);
        Record(k, Offset(inter, -(c->x + cf.left), -(c->y + cf.top)), erase);
    }
}

}  // namespace

void InvalidateArea(HWND h, RECT area, bool erase)
{
    if (!IsWindowVisible(h)) return;
    Record(h, area, erase);
}

HWND FindWindowToPaint(HWND filter)
{
    if (filter) return IsWindowVisible(filter) && !Empty(Win(filter)->invalid) ? filter : 0;
    if (!g_wm->paintPending) return 0;
    for (HWND t : g_wm->topLevels)
        if (HWND found = FindInTree(t)) return found;
    g_wm->paintPending = false;
    return 0;
}

void PaintNow(HWND h)
{
    Window* w = Win(h);
    if (!w) return;
    PaintNonClientIfStale(h);
    if ((w = Win(h)) == nullptr) return;
    w->painted = false;
    SendMessage(h, WM_PAINT, 0, 0);
    // A window that does not validate would get WM_PAINT for ever.
    if ((w = Win(h)) != nullptr && !w->painted) {
        w->invalid = RECT{};
        w->erase = false;
    }
}

}  // namespace qkt::detail

using namespace qkt::detail;

BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase)
{
    Window* w = Win(hWnd);
    if (!w) return FALSE;
    InvalidateArea(hWnd, rect ? *rect : RECT{0, 0, ClientWidth(*w), ClientHeight(*w)}, erase != FALSE);
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    Window* w = Win(hWnd);
    if (!w) return FALSE;
    if (IsWindowVisible(hWnd) && !Empty(w->invalid)) PaintNow(hWnd);
    return TRUE;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* ps)
{
    Window* w = Win(hWnd);
    if (!w || !ps) return 0;
    const RECT area = w->invalid;
    const bool erase = w->erase;
    w->invalid = RECT{};
    w->erase = false;
    w->painted = true;
    const HDC dc = NewDC(DeviceContext::Paint, hWnd);
    if (DeviceContext* d = g_gdi->dcs.get(dc)) d->paintClip = area;
    ps->hdc = dc;
    ps->rcPaint = area;
    ps->fErase = FALSE;
    if (dc && erase && !Empty(area)) ps->fErase = SendMessage(hWnd, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps)
{
    if (!ps) return FALSE;
    DeviceContext* d = g_gdi->dcs.get(ps->hdc);
    if (d && d->kind == DeviceContext::Paint && d->hwnd == hWnd) FreeDC(ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    if (!Win(hWnd)) return 0;
    return NewDC(DeviceContext::Window, hWnd);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    DeviceContext* d = g_gdi->dcs.get(hDC);
    if (!d || d->hwnd != hWnd || (d->kind != DeviceContext::Window && d->kind != DeviceContext::Paint)) return 0;
    FreeDC(hDC);
    return 1;
}
