// The screen: the desktop and the visible top-level windows composed back to
// front from their backing surfaces, and presented through the back-end.
#include "platform/screen.h"

#include <algorithm>

#include "platform/geometry.h"
#include "platform/held_drawing.h"
#include "platform/iconic.h"
#include "platform/screen_views.h"
#include "platform/resources_access.h"
#include "platform/session.h"
#include "platform/window.h"

namespace qkt::detail {

Area<Screen> g_screen;

namespace {

constexpr std::uint32_t kDesktop = 0x008080;
constexpr std::uint64_t kFrameMs = 16;

}  // namespace

SIZE BackendScreenSize()
{
    const SIZE size = g_session->backend ? g_session->backend->screen_size() : SIZE{640, 480};
    return SIZE{std::clamp(size.cx, 1, 4096), std::clamp(size.cy, 1, 4096)};
}

namespace {

// The screen's size as the back-end gives it; changed, it is all new.
void EnsureScreen()
{
    const SIZE size = BackendScreenSize();
    const int w = size.cx, h = size.cy;
    if (w == g_screen->width && h == g_screen->height) return;
    g_screen->width = w;
    g_screen->height = h;
    g_screen->pixels.clear();
    g_screen->composeDirty = RECT{0, 0, w, h};
    g_screen->presentDirty = RECT{0, 0, w, h};
}

// The composed picture is made on first use: with OS windows of their own
// only a reader of the screen (the magnifier, a tool) needs it.
void EnsureScreenPixels()
{
    EnsureScreen();
    if (!g_screen->pixels.empty()) return;
    g_screen->pixels.assign(static_cast<std::size_t>(g_screen->width) * static_cast<std::size_t>(g_screen->height),
                            kDesktop);
    g_screen->composeDirty = RECT{0, 0, g_screen->width, g_screen->height};
}

// With OS windows the back-end takes each window's own pixels.
bool ComposesForPresent() { return !g_wm->osWindows; }

// The stacking key of a top-level window: the z-sequence numbers from its
// topmost owner down to it. Owned popups sort right above their owner, and
// among equals the one that came forward last is on top.
struct StackKey {
    static constexpr int kDepth = 8;
    unsigned seq[kDepth];
    int n = 0;
};

StackKey KeyOf(HWND t)
{
    unsigned chain[StackKey::kDepth];
    int depth = 0;
    for (Window* w = Win(t); w && depth < StackKey::kDepth; w = Win(w->owner)) chain[depth++] = w->zseq;
    StackKey k;
    for (int i = depth - 1; i >= 0; --i) k.seq[k.n++] = chain[i];
    return k;
}

bool Below(HWND a, HWND b)
{
    const StackKey ka = KeyOf(a), kb = KeyOf(b);
    for (int i = 0; i < ka.n && i < kb.n; ++i)
        if (ka.seq[i] != kb.seq[i]) return ka.seq[i] < kb.seq[i];
    return ka.n < kb.n;
}

void Present()
{
    RECT dirty = Intersect(g_screen->presentDirty, RECT{0, 0, g_screen->width, g_screen->height});
    g_screen->presentDirty = RECT{};
    if (!g_session->backend || Empty(dirty)) return;
    // The cursor is in the picture only on its way out: the screen that the
    // calculator reads holds none.
    const RECT cursor = ComposesForPresent() ? OverlayCursor() : RECT{};
    if (!Empty(cursor) && !Empty(Intersect(cursor, dirty))) dirty = Union(dirty, cursor);
    g_session->backend->present(ComposesForPresent() ? g_screen->pixels.data() : nullptr, g_screen->width,
                                g_screen->height, g_screen->width, dirty);
    RemoveCursorOverlay();
    g_screen->presented = true;
    g_screen->lastPresent = Now();
}

}  // namespace

POINT KeepOnScreen(int x, int y, int width, int height)
{
    // The top left corner wins where the window is larger than the screen.
    const SIZE screen = BackendScreenSize();
    return POINT{std::max(0, std::min(x, screen.cx - width)), std::max(0, std::min(y, screen.cy - height))};
}

void TopLevelsBackToFront(std::vector<HWND>& out)
{
    out.assign(g_wm->topLevels.begin(), g_wm->topLevels.end());
    std::sort(out.begin(), out.end(), Below);
}

HWND FrontmostTopLevel()
{
    TopLevelsBackToFront(g_screen->zorder);
    for (auto it = g_screen->zorder.rbegin(); it != g_screen->zorder.rend(); ++it)
        if (IsWindowVisible(*it)) return *it;
    return 0;
}

void MarkScreenDirty(const RECT& r)
{
    g_screen->composeDirty = Union(g_screen->composeDirty, r);
    g_screen->presentDirty = Union(g_screen->presentDirty, r);
}

void MarkPresentDirty(const RECT& r)
{
    g_screen->presentDirty = Union(g_screen->presentDirty, r);
}

void MarkWindowOnScreen(HWND top)
{
    if (Window* w = Win(top)) MarkScreenDirty(RECT{w->x, w->y, w->x + w->w, w->y + w->h});
}

void ComposeDirty()
{
    FlushHeldDrawing();
    EnsureScreenPixels();
    const RECT d = Intersect(g_screen->composeDirty, RECT{0, 0, g_screen->width, g_screen->height});
    g_screen->composeDirty = RECT{};
    if (Empty(d)) return;
    for (int y = d.top; y < d.bottom; ++y) {
        std::uint32_t* row = g_screen->pixels.data() + static_cast<std::ptrdiff_t>(y) * g_screen->width;
        std::fill(row + d.left, row + d.right, kDesktop);
    }
    DrawIcons(d);
    TopLevelsBackToFront(g_screen->zorder);
    for (HWND t : g_screen->zorder) {
        Window* w = Win(t);
        if (!(w->style & WS_VISIBLE) || w->surface.empty()) continue;
        const RECT r = Intersect(d, RECT{w->x, w->y, w->x + w->w, w->y + w->h});
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint32_t* from = w->surface.data() + static_cast<std::ptrdiff_t>(y - w->y) * w->w + (r.left - w->x);
            std::copy_n(from, r.right - r.left, g_screen->pixels.data() + static_cast<std::ptrdiff_t>(y) * g_screen->width + r.left);
        }
    }
}

bool NobodyLooks()
{
    return g_session->automation && !g_session->automation->shows_screen();
}

void PresentIfChanged()
{
    FlushHeldDrawing();
    if (NobodyLooks()) return;
    EnsureScreen();
    if (Empty(g_screen->presentDirty)) return;
    if (ComposesForPresent()) ComposeDirty();
    Present();
}

void PresentPaced(std::uint64_t now)
{
    if (NobodyLooks()) return;
    EnsureScreen();
    if (Empty(g_screen->presentDirty) && !HoldingDrawing()) return;
    if (g_session->automation && !g_session->automation->shows_frames()) return;
    if (g_screen->presented && now - g_screen->lastPresent < kFrameMs) return;
    FlushHeldDrawing();
    if (ComposesForPresent()) ComposeDirty();
    Present();
}

}  // namespace qkt::detail

namespace qkt {

int platform_top_level_windows(HWND* out, int max)
{
    using namespace detail;
    if (!out || max <= 0) return 0;
    TopLevelsBackToFront(g_screen->zorder);
    int n = 0;
    for (auto it = g_screen->zorder.rbegin(); it != g_screen->zorder.rend() && n < max; ++it)
        if (IsWindowVisible(*it)) out[n++] = *it;
    return n;
}

const std::uint32_t* platform_window_pixels(HWND top, int* width, int* height)
{
    using namespace detail;
    const Window* w = Win(top);
    if (!w || (w->style & WS_CHILD)) return nullptr;
    FlushHeldDrawing();
    if (width) *width = w->w;
    if (height) *height = w->h;
    return w->surface.data();
}

BOOL platform_top_level_info(HWND top, TopLevelInfo* out)
{
    using namespace detail;
    const Window* w = Win(top);
    if (!w || (w->style & WS_CHILD) || !out) return FALSE;
    out->rect = RECT{w->x, w->y, w->x + w->w, w->y + w->h};
    out->owner = Win(w->owner) ? w->owner : 0;
    out->visible = IsWindowVisible(top);
    out->iconic = (w->style & WS_MINIMIZE) != 0;
    out->active = g_wm->active == top;
    out->application = ApplicationWindow() == top;
    out->popup = w->noActivate || (out->owner && w->shownInactive);
    return TRUE;
}

void platform_screen_lost()
{
    using namespace detail;
    MarkPresentDirty(RECT{0, 0, g_screen->width, g_screen->height});
    g_screen->presented = false;
}

const std::uint32_t* platform_compose_screen(int* width, int* height)
{
    using namespace detail;
    ComposeDirty();
    if (width) *width = g_screen->width;
    if (height) *height = g_screen->height;
    return g_screen->pixels.data();
}

}  // namespace qkt
