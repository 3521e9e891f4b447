// Windows: creation and destruction, the tree of children and owned popups,
// geometry, visibility, texts.
#include "platform/window.h"

#include <algorithm>

#include "platform/gdi.h"
#include "platform/held_drawing.h"
#include "platform/iconic.h"
#include "platform/input.h"
#include "platform/menu_internal.h"
#include "platform/message_pump.h"
#include "platform/nonclient.h"
#include "platform/paint.h"
#include "platform/screen.h"
#include "platform/screen_views.h"
#include "platform/session.h"
#include "platform/timers.h"
#include "platform/window_class.h"

namespace qkt::detail {

// An Area, so ResetAreas returns the windows, focus, capture and stacking counter to their first
// values together.
Area<WindowManager> g_wm;

namespace {

// Bounds a surface to 2048 * 2048 pixels, about four million.
constexpr int kMaxWindowSize = 2048;
constexpr std::uint32_t kNewSurfacePixel = 0xFFFFFF;

int ClampSize(int v) { return std::clamp(v, 0, kMaxWindowSize); }
// The range of a signed 16-bit word, because WM_MOVE carries the position in two such words.
int ClampPos(int v) { return std::clamp(v, -32768, 32767); }

// Keeps the low 16 bits, so a negative position travels as two's complement: -5 becomes 0xFFFB.
WORD Word(int v) { return static_cast<WORD>(v & 0xFFFF); }

// The pixels of top-level windows gone, kept for the next ones: boxes come
// and go, and a fuzzer starts the calculator thousands of times a second.
// Memory only, no state: the platform's reset leaves it.
std::vector<std::vector<std::uint32_t>> s_spareSurfaces;
constexpr std::size_t kMaxSpareSurfaces = 8;

// Takes the first spare buffer with room enough, not the best fitting one. The result is empty
// when nobody looks, so callers must cope with a window that has a size but no pixels.
std::vector<std::uint32_t> NewSurface(int width, int height)
{
    if (NobodyLooks()) return {};
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint32_t> pixels;
    auto fits = std::find_if(s_spareSurfaces.begin(), s_spareSurfaces.end(),
                             [n](const auto& v) { return v.capacity() >= n; });
    if (fits != s_spareSurfaces.end()) {
        pixels = std::move(*fits);
        s_spareSurfaces.erase(fits);
    }
    // Overwrites every pixel, so nothing of the window that had the buffer before shows through. A
    // reused buffer has the capacity already and needs no allocation.
    pixels.assign(n, kNewSurfacePixel);
    return pixels;
}

// When the store is full the vector is left untouched, and its memory goes when the caller's
// vector does.
void KeepSurface(std::vector<std::uint32_t>&& pixels)
{
    if (pixels.capacity() == 0 || s_spareSurfaces.size() >= kMaxSpareSurfaces) return;
    s_spareSurfaces.push_back(std::move(pixels));
}

// Must be called while w.w and w.h still hold the old size, as they give the row length of the old
// surface. The caller stores the new size afterwards.
void ResizeSurface(Window& w, int width, int height)
{
    NoteDrawnOver();
    std::vector<std::uint32_t> pixels = NewSurface(width, height);
    // Nothing to keep: a window that had no size, or no pixels (nobody looks).
    if (w.surface.empty() || pixels.empty()) {
        // After the swap, pixels holds the old buffer, which is offered to the spares.
        w.surface.swap(pixels);
        KeepSurface(std::move(pixels));
        return;
    }
    // Only the part common to both sizes is copied: going from 200 x 100 to 150 x 120 keeps 150 x
    // 100, and the 20 new rows stay kNewSurfacePixel.
    const int cw = std::min(width, w.w), ch = std::min(height, w.h);
    for (int y = 0; y < ch; ++y)
        std::copy_n(w.surface.begin() + static_cast<std::ptrdiff_t>(y) * w.w, cw,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    w.surface.swap(pixels);
    KeepSurface(std::move(pixels));
}

// In the parent's client coordinates for a child, in screen coordinates for a top-level window.
RECT WindowRectInParent(const Window& w) { return RECT{w.x, w.y, w.x + w.w, w.y + w.h}; }

// Prefers the visible owner of the leaving window, so closing a box returns to the window it
// belongs to. Failing that, the frontmost other visible window is taken; with none, nothing is
// activated.
void ActivateNext(HWND leaving)
{
    HWND next = 0;
    if (Window* w = Win(leaving)) {
        Window* o = Win(w->owner);
        if (o && !o->destroying && (o->style & WS_VISIBLE)) next = w->owner;
    }
    if (!next) {
        TopLevelsBackToFront(g_screen->zorder);
        // The list is backmost first, so it is walked from its end.
        for (auto it = g_screen->zorder.rbegin(); it != g_screen->zorder.rend(); ++it) {
            Window* c = Win(*it);
            if (*it != leaving && c && !c->destroying && (c->style & WS_VISIBLE)) {
                next = *it;
                break;
            }
        }
    }
    if (next) Activate(next);
}

// Takes a window off the screen. notify: it lives on, so its focus and
// activation move elsewhere with the usual messages.
void HideWindow(HWND h, bool notify)
{
    FlushHeldDrawing();
    NoteDrawnOver();
    Window* w = Win(h);
    if (!w || !(w->style & WS_VISIBLE)) return;
    // Has to be read before WS_VISIBLE is cleared, since IsWindowVisible tests that very bit.
    const bool wasShowing = IsWindowVisible(h);
    w->style &= ~WS_VISIBLE;
    if (Window* p = Win(w->parent)) {
        // The parent repaints where the child was (and, with it, the siblings there).
        if (wasShowing && !p->destroying) InvalidateArea(w->parent, WindowRectInParent(*w), true);
    } else {
        MarkWindowOnScreen(h);
    }
    // Capture held by the window or anything inside it is dropped without a message.
    if (g_wm->capture && IsDescendant(h, g_wm->capture)) g_wm->capture = 0;
    if (g_input->dragWnd == h) g_input->dragWnd = 0;
    if (g_input->pressWnd == h) g_input->pressWnd = 0;
    if (g_wm->focus && IsDescendant(h, g_wm->focus)) {
        const HWND old = g_wm->focus;
        // Cleared before the message goes out, so the handler already finds the focus gone. The
        // handler may also destroy windows, so from here on only the handle h is used and not w.
        g_wm->focus = 0;
        if (notify) SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
    // A window being destroyed hands its activation on once it is gone.
    if (g_wm->active == h && notify) {
        // Cleared first, so that Activate doesn't start from a window that is already hidden.
        g_wm->active = 0;
        ActivateNext(h);
    }
}

// Last step of DestroyWindow: every reference to the handle in timers, queue, DCs, focus, capture,
// input and menus is dropped before the slot is given up, so that none of them outlives the
// window.
void FreeWindow(HWND h)
{
    Window* w = Win(h);
    if (!w) return;
    KillWindowTimers(h);
    RemovePostedMessages(h);
    FreeWindowDCs(h);
    if (g_wm->focus == h) g_wm->focus = 0;
    if (g_wm->capture == h) g_wm->capture = 0;
    if (g_input->dragWnd == h) g_input->dragWnd = 0;
    if (g_input->pressWnd == h) g_input->pressWnd = 0;
    if (g_input->lastDownWnd == h) g_input->lastDownWnd = 0;
    // The icon's place has to be asked for while the window still exists.
    if (w->style & WS_MINIMIZE) MarkScreenDirty(IconRect(h));
    // Remembered now and acted on at the end, once the window is out of the lists and can't be
    // chosen as the next active one.
    const bool wasActive = g_wm->active == h;
    if (wasActive) g_wm->active = 0;
    menus_window_destroyed(h);
    if (Window* p = Win(w->parent)) {
        // A parent being destroyed keeps its lists until it goes itself:
        // taking its children out of them one by one cost the most of it.
        if (!p->destroying) RemoveChild(*p, h, w->id);
    } else {
        g_wm->topLevels.erase(std::remove(g_wm->topLevels.begin(), g_wm->topLevels.end(), h), g_wm->topLevels.end());
    }
    // Copied because the record is wiped before the owner is needed.
    const HWND owner = w->owner;
    // The surface is moved out before the record is reset, or its buffer would be freed instead of
    // kept for reuse.
    KeepSurface(std::move(w->surface));
    *w = Window{};  // its control data go now
    g_wm->windows.remove(h);
    if (wasActive) {
        // The same preference as in ActivateNext, repeated here because the window's record, and
        // with it the owner, can no longer be looked up.
        Window* o = Win(owner);
        if (o && !o->destroying && (o->style & WS_VISIBLE))
            Activate(owner);
        else
            ActivateNext(0);
    }
}

}  // namespace

Frame NonClient(DWORD style)
{
    // WS_CAPTION contains the WS_BORDER bit, so all its bits are compared, and before the border
    // test; a plain border would otherwise pass for a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) return Frame{1, 20, 1, 1};
    if (style & WS_BORDER) return Frame{1, 1, 1, 1};
    return Frame{0, 0, 0, 0};
}

int ClientWidth(const Window& w)
{
    const Frame f = NonClient(w.style);
    // Never negative: a bordered window 1 pixel wide would give 1 - 1 - 1 = -1 and reports 0.
    return std::max(0, w.w - f.left - f.right);
}

int ClientHeight(const Window& w)
{
    const Frame f = NonClient(w.style);
    return std::max(0, w.h - f.top - f.bottom);
}

namespace {
template <class Ids>
auto IdPlace(Ids& ids, int id)
{
    // Finds the first entry whose id is not below id, which is also where a new one belongs.
    // Callers must check for the end and for a different id.
    return std::lower_bound(ids.begin(), ids.end(), id, [](const auto& e, int v) { return e.first < v; });
}

// The first live child with the id, searched in creation order.
HWND FirstChildWithId(const Window& parent, int id)
{
    // A plain scan, needed only where the sorted index can't answer. Handles of children already
    // gone are skipped.
    for (HWND k : parent.children)
        if (const Window* c = Win(k); c && c->id == id) return k;
    return 0;
}
}  // namespace

// Keeps two lists in step: children in creation order, and childById sorted by id with a single
// entry for each id.
void AddChild(Window& parent, HWND child, int id)
{
    parent.children.push_back(child);
    auto& ids = parent.childById;
    const auto it = IdPlace(ids, id);
    // An earlier child with the id stays the one found.
    if (it == ids.end() || it->first != id) ids.insert(it, {id, child});
}

void RemoveChild(Window& parent, HWND child, int id)
{
    auto& kids = parent.children;
    // Must come before the search below, which goes through this list and would otherwise find the
    // child being removed.
    kids.erase(std::remove(kids.begin(), kids.end(), child), kids.end());
    auto& ids = parent.childById;
    const auto it = IdPlace(ids, id);
    // The index names another child with this id, so it is still right. If children A and B share
    // id 5, removing B ends here, while removing A makes B the one found.
    if (it == ids.end() || it->second != child) return;
    // The next child with the id, if any, is found from now on.
    if (const HWND next = FirstChildWithId(parent, id))
        it->second = next;
    else
        ids.erase(it);
}

// Climbs through parents, not owners, so an owned popup is its own top-level window. Gives 0 if
// the handle or one of its ancestors no longer exists.
HWND TopLevelOf(HWND h)
{
    Window* w = Win(h);
    while (w && w->parent) {
        h = w->parent;
        w = Win(h);
    }
    return w ? h : 0;
}

// A window counts as its own descendant, which lets callers test a window and its contents in one
// call.
bool IsDescendant(HWND ancestor, HWND h)
{
    while (Window* w = Win(h)) {
        if (h == ancestor) return true;
        h = w->parent;
    }
    return false;
}

// Adds position and frame at each level up. A frameless child at (10, 10) in a top-level window at
// (100, 50) with a 1 pixel border has its client origin at (111, 61). An invalid handle gives (0,
// 0).
POINT ScreenClientOrigin(HWND h)
{
    POINT p{0, 0};
    while (Window* w = Win(h)) {
        const Frame f = NonClient(w->style);
        p.x += w->x + f.left;
        p.y += w->y + f.top;
        h = w->parent;
    }
    return p;
}

// topLevels is in creation order, so this is the oldest window without a living owner. The answer
// can change when that window is destroyed.
HWND ApplicationWindow()
{
    for (HWND t : g_wm->topLevels)
        if (const Window* w = Win(t); w && !Win(w->owner)) return t;
    return 0;
}

namespace {

// The test for 0 matters, as ApplicationWindow returns 0 when there is none.
bool IsApplicationWindow(HWND hWnd) { return hWnd && hWnd == ApplicationWindow(); }

}  // namespace

// Sets up the record, links it to its parent or the top-level list, and then sends WM_CREATE,
// WM_SIZE and WM_MOVE before showing it. Any of these handlers may destroy the window, so the
// handle is looked up again before success is reported.
HWND CreateWindowImpl(const char* className, const char* title, DWORD style, int x, int y, int width,
                      int height, HWND parent, HMENU menuOrId, HINSTANCE, void* param, DLGPROC dlgProc,
                      const char* dlgTemplate)
{
    const int slot = FindClass(className);
    if (slot < 0) return 0;
    const bool child = (style & WS_CHILD) != 0;
    // The checks come before a handle is taken, so a refused call leaves nothing to undo.
    if (parent && !Win(parent)) return 0;
    if (child && !parent) return 0;
    const HWND h = g_wm->windows.add();
    if (!h) return 0;
    Window& w = *Win(h);
    w = Window{};
    const WNDCLASS& wc = g_classes->classes[static_cast<std::size_t>(slot)].wc;
    w.classSlot = slot;
    w.proc = wc.lpfnWndProc;
    w.classStyle = wc.style;
    w.classBrush = wc.hbrBackground;
    // Starts hidden even if asked for visible; ShowWindow at the end sets the bit, after the
    // creation messages, and would do nothing about showing it if the bit were already there.
    w.style = style & ~WS_VISIBLE;
    w.x = ClampPos(x);
    w.y = ClampPos(y);
    w.w = ClampSize(width);
    w.h = ClampSize(height);
    w.title = title ? title : "";
    w.dlgProc = dlgProc;
    w.dlgTemplate = dlgTemplate;
    if (child) {
        w.parent = parent;
        // For a child the menu argument carries its id.
        w.id = static_cast<int>(menuOrId);
        AddChild(*Win(parent), h, w.id);
    } else {
        // On the screen whatever the caller asked: a place kept from a larger
        // screen would leave the window where nobody can reach it.
        const RECT r = platform_top_level_rect(RECT{w.x, w.y, w.x + w.w, w.y + w.h});
        w.x = r.left;
        w.y = r.top;
        // The owner is always a top-level window, even if the caller passed one of its children;
        // without a parent it is 0.
        w.owner = TopLevelOf(parent);
        w.zseq = ++g_wm->zCounter;
        // Only top-level windows get a surface.
        w.surface = NewSurface(w.w, w.h);
        g_wm->topLevels.push_back(h);
        if (g_session->backend && IsApplicationWindow(h)) g_session->backend->set_title(title ? title : "");
    }
    const LRESULT created = SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(param));
    if (!Win(h)) return 0;
    // The window procedure refused the creation; the window is already linked in, so it goes the
    // regular way.
    if (created == -1) {
        DestroyWindow(h);
        return 0;
    }
    {
        const Window& n = *Win(h);
        const Frame f = NonClient(n.style);
        // Sizes and position are taken as plain values before the first message, as its handler
        // may move or destroy the window.
        const int cw = ClientWidth(n), ch = ClientHeight(n);
        const int mx = n.x + f.left, my = n.y + f.top;
        SendMessage(h, WM_SIZE, 0, MAKELPARAM(Word(cw), Word(ch)));
        SendMessage(h, WM_MOVE, 0, MAKELPARAM(Word(mx), Word(my)));
    }
    if (!Win(h)) return 0;
    if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return Win(h) ? h : 0;
}

}  // namespace qkt::detail

using namespace qkt::detail;

// Windows made here have no dialog template, which is how MoveWindow tells them from dialogs.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE hInstance, void* param)
{
    return CreateWindowImpl(className, title, style, x, y, width, height, parent, menuOrId, hInstance, param,
                            nullptr, nullptr);
}

// Order: hide, WM_DESTROY, children, owned popups, then the record itself. During WM_DESTROY the
// children therefore still exist and can be read.
BOOL DestroyWindow(HWND hWnd)
{
    FlushHeldDrawing();
    NoteDrawnOver();
    Window* w = Win(hWnd);
    // A handler that calls DestroyWindow again for the same window gets FALSE instead of starting
    // a second round.
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    // Without notify the window stays marked active, and FreeWindow passes the activation on.
    HideWindow(hWnd, false);
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    // Children first in their creation order, then the popups it owns.
    const std::vector<HWND> kids = Win(hWnd)->children;
    for (HWND k : kids) DestroyWindow(k);
    // Gathered first, because each destruction takes entries out of topLevels and would upset a
    // loop over it.
    std::vector<HWND> owned;
    for (HWND t : g_wm->topLevels)
        if (Window* o = Win(t); o && o->owner == hWnd) owned.push_back(t);
    for (HWND o : owned) DestroyWindow(o);
    FreeWindow(hWnd);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    return Win(hWnd) != nullptr;
}

WNDPROC GetWindowProc(HWND hWnd)
{
    Window* w = Win(hWnd);
    return w ? w->proc : nullptr;
}

// Calls the given procedure directly rather than the window's own, provided the window exists.
LRESULT CallWindowProc(WNDPROC proc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!proc || !Win(hWnd)) return 0;
    return proc(hWnd, message, wParam, lParam);
}

// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hWnd, int cmdShow)
{
    FlushHeldDrawing();
    NoteDrawnOver();
    Window* w = Win(hWnd);
    if (!w) return FALSE;
    const bool was = (w->style & WS_VISIBLE) != 0;
    if (cmdShow == SW_HIDE) {
        if (was) {
            SendMessage(hWnd, WM_SHOWWINDOW, FALSE, 0);
            HideWindow(hWnd, true);
        }
        return was;
    }
    if (!was) {
        SendMessage(hWnd, WM_SHOWWINDOW, TRUE, 0);
        // Looked up again, since the WM_SHOWWINDOW handler may have destroyed the window.
        w = Win(hWnd);
        if (!w) return FALSE;
        if (w->style & WS_MINIMIZE) {
            // Shown again, it is no icon any more.
            MarkScreenDirty(IconRect(hWnd));
            // Cleared only after the icon's area was marked, so that the desktop is composed anew
            // where the icon stood.
            w->style &= ~WS_MINIMIZE;
        }
        w->style |= WS_VISIBLE;
        // Brought back with its owner, it stays what it was.
        if (!w->hiddenByOwner) w->shownInactive = cmdShow == SW_SHOWNA;
        g_wm->paintPending = true;  // what it or its children kept invalid while hidden
        if (!w->parent) {
            // The highest number so far puts the window in front of the others.
            w->zseq = ++g_wm->zCounter;
            MarkWindowOnScreen(hWnd);
        }
        // Nothing of it was kept while hidden (its parent may have painted over it).
        InvalidateRect(hWnd, nullptr, TRUE);
    }
    // Also reached when the window was visible already, so showing it once more activates it.
    // SW_SHOWNA is the exception.
    if (!w->parent && cmdShow != SW_SHOWNA) Activate(hWnd);
    return was;
}

// Visible only if the window and every parent above it have the bit. Owners are not considered.
BOOL IsWindowVisible(HWND hWnd)
{
    Window* w = Win(hWnd);
    if (!w) return FALSE;
    while (w) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        w = Win(w->parent);
    }
    return TRUE;
}

BOOL IsIconic(HWND hWnd)
{
    Window* w = Win(hWnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL enable)
{
    Window* w = Win(hWnd);
    if (!w) return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // Already in the state asked for, so no WM_ENABLE is sent. The result is the former disabled
    // state, as it is below.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // A disabled window must not go on receiving the mouse, nor may a child inside it.
        if (g_wm->capture && IsDescendant(hWnd, g_wm->capture)) g_wm->capture = 0;
    }
    SendMessage(hWnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Looks at the window's own bit only; a child of a disabled parent still counts as enabled.
BOOL IsWindowEnabled(HWND hWnd)
{
    Window* w = Win(hWnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint)
{
    FlushHeldDrawing();
    NoteDrawnOver();
    Window* w = Win(hWnd);
    if (!w) return FALSE;
    x = ClampPos(x);
    y = ClampPos(y);
    width = ClampSize(width);
    height = ClampSize(height);
    // With OS windows the screen is the real desktop: every top-level window
    // stays on it, as dialogs and boxes always do.
    if (!w->parent && (w->dlgTemplate || g_wm->osWindows)) {
        const POINT p = KeepOnScreen(x, y, width, height);
        x = p.x;
        y = p.y;
    }
    // Compared after clamping and placing, so a request that ends up where the window already is
    // sends no messages and repaints nothing.
    if (x == w->x && y == w->y && width == w->w && height == w->h) return TRUE;
    const bool showing = IsWindowVisible(hWnd);
    const bool moved = x != w->x || y != w->y;
    const bool grown = width > w->w || height > w->h;
    const bool sized = width != w->w || height != w->h;
    const RECT oldRect = WindowRectInParent(*w);
    if (!w->parent) {
        // Marks the old place now; the call after the new position is stored marks the new one.
        // Both must be composed again.
        MarkWindowOnScreen(hWnd);
        if (sized) ResizeSurface(*w, width, height);
    } else if (repaint && showing) {
        // The parent has to repaint what the child uncovers, so the old rectangle is used.
        InvalidateArea(w->parent, oldRect, true);
    }
    w->x = x;
    w->y = y;
    w->w = width;
    w->h = height;
    if (!w->parent) MarkWindowOnScreen(hWnd);
    // Its backing holds nothing for a part it did not have before.
    if (repaint || grown) InvalidateRect(hWnd, nullptr, TRUE);
    if (sized) w->ncPainted = false;
    if (sized && showing) PaintNonClient(hWnd);
    const Frame f = NonClient(w->style);
    if (moved) SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(Word(x + f.left), Word(y + f.top)));
    // The WM_MOVE handler may have destroyed or resized the window, so it is looked up again and
    // its current size is sent.
    if (sized && (w = Win(hWnd)) != nullptr)
        SendMessage(hWnd, WM_SIZE, 0, MAKELPARAM(Word(ClientWidth(*w)), Word(ClientHeight(*w))));
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, RECT* rect)
{
    Window* w = Win(hWnd);
    if (!w || !rect) return FALSE;
    POINT origin{w->x, w->y};
    if (w->parent) {
        // A child's position counts from its parent's client area, so that origin is added to get
        // screen coordinates.
        const POINT p = ScreenClientOrigin(w->parent);
        origin.x += p.x;
        origin.y += p.y;
    }
    *rect = RECT{origin.x, origin.y, origin.x + w->w, origin.y + w->h};
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, RECT* rect)
{
    Window* w = Win(hWnd);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, ClientWidth(*w), ClientHeight(*w)};
    return TRUE;
}

// For a top-level window this is its owner, or 0 if it has none.
HWND GetParent(HWND hWnd)
{
    Window* w = Win(hWnd);
    if (!w) return 0;
    return w->parent ? w->parent : w->owner;
}

HWND GetDlgItem(HWND hDlg, int id)
{
    Window* w = Win(hDlg);
    if (!w) return 0;
    const auto& ids = w->childById;
    // A binary search in the sorted index instead of a walk over all children.
    const auto it = IdPlace(ids, id);
    if (it == ids.end() || it->first != id) return 0;
    if (Win(it->second)) return it->second;
    // The dialog is being destroyed and that child is gone: a later one with the id.
    return FirstChildWithId(*w, id);
}

int GetDlgCtrlID(HWND hWnd)
{
    Window* w = Win(hWnd);
    // A top-level window has no id and gives 0.
    return w && w->parent ? w->id : 0;
}

BOOL SetWindowText(HWND hWnd, const char* text)
{
    Window* w = Win(hWnd);
    if (!w) return FALSE;
    // An icon's title is on the desktop.
    if (w->style & WS_MINIMIZE) MarkScreenDirty(IconRect(hWnd));
    w->title = text ? text : "";
    // Marked again after the change, as the icon now has to be shown with its new title.
    if (w->style & WS_MINIMIZE) MarkScreenDirty(IconRect(hWnd));
    if (g_session->backend && IsApplicationWindow(hWnd)) g_session->backend->set_title(w->title.c_str());
    // A top-level window's caption is painted even while hidden, because it has a surface of its
    // own; a child draws into another window's and must be visible.
    if ((w->style & WS_CAPTION) == WS_CAPTION && (!w->parent || IsWindowVisible(hWnd))) PaintNonClient(hWnd);
    return TRUE;
}

// Cuts the title to fit and always ends it with a zero: "Hello" with maxCount 4 gives "Hel" and
// returns 3. An invalid handle empties the buffer.
int GetWindowText(HWND hWnd, char* buffer, int maxCount)
{
    Window* w = Win(hWnd);
    if (!buffer || maxCount <= 0) return 0;
    if (!w) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t n = std::min(w->title.size(), static_cast<std::size_t>(maxCount - 1));
    w->title.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

DWORD GetWindowStyle(HWND hWnd)
{
    Window* w = Win(hWnd);
    return w ? w->style : 0;
}

namespace qkt {

RECT platform_top_level_rect(const RECT& asked)
{
    // An inverted rectangle gets size 0, and one 4990 wide is cut to 2048, before a place is
    // looked for.
    const int w = ClampSize(asked.right - asked.left), h = ClampSize(asked.bottom - asked.top);
    const POINT p = KeepOnScreen(ClampPos(asked.left), ClampPos(asked.top), w, h);
    return RECT{p.x, p.y, p.x + w, p.y + h};
}

void platform_set_os_windows(bool on)
{
    // Windows are not moved at once; each is pulled onto the screen by its next MoveWindow.
    // ResetAreas clears the setting, so it has to be made after platform_start.
    g_wm->osWindows = on;
}

const char* platform_dialog_template(HWND hWnd)
{
    Window* w = Win(hWnd);
    return w ? w->dlgTemplate : nullptr;
}

}  // namespace qkt
