// The non-client area: a 1-pixel black frame, and for captioned windows the
// caption bar above the client area, dark blue with a white title while the
// window is active, white with a black title when it is not. The bar holds
// the control-menu box at the left (WS_SYSMENU) and the minimize button at
// the right (WS_MINIMIZEBOX). A top-level window's frame is drawn again only
// when its size, title, activation or button state changed; a child's, which
// its parent paints over, with each of its paints.
#include "platform/nonclient.h"

#include <algorithm>

#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/window.h"

namespace qkt::detail {

namespace {

constexpr std::uint32_t kFrameColour = 0x000000;
constexpr std::uint32_t kActiveBar = 0x000080;
constexpr std::uint32_t kInactiveBar = 0xFFFFFF;
constexpr std::uint32_t kFace = 0xC0C0C0;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kLight = 0xFFFFFF;
constexpr int kButton = kCaptionBar;  // the box and the button are squares

bool HasCaption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }
bool HasSystemMenu(const Window& w) { return HasCaption(w) && (w.style & WS_SYSMENU); }
bool HasMinimizeBox(const Window& w) { return HasCaption(w) && !w.parent && (w.style & WS_MINIMIZEBOX); }

// The control-menu box: a white bar with a shadow on a grey face, and the
// line that parts it from the title.
void DrawSystemMenuBox(Canvas& c, const RECT& r)
{
    FillCanvas(c, r, kFace);
    FillCanvas(c, RECT{r.right, r.top, r.right + 1, r.bottom}, kFrameColour);
    const int x = r.left + (kButton - 13) / 2, y = r.top + (kButton - 5) / 2;
    FillCanvas(c, RECT{x + 1, y + 1, x + 14, y + 6}, kShadow);
    FillCanvas(c, RECT{x, y, x + 13, y + 5}, kFrameColour);
    FillCanvas(c, RECT{x + 1, y + 1, x + 12, y + 4}, kLight);
}

// The minimize button: raised, a black triangle pointing down; pressed, the
// face sinks and the triangle with it.
void DrawMinimizeButton(Canvas& c, const RECT& r, bool pressed)
{
    FillCanvas(c, RECT{r.left - 1, r.top, r.left, r.bottom}, kFrameColour);
    FillCanvas(c, r, kFace);
    if (pressed) {
        FillCanvas(c, RECT{r.left, r.top, r.right, r.top + 1}, kShadow);
        FillCanvas(c, RECT{r.left, r.top, r.left + 1, r.bottom}, kShadow);
    } else {
        FillCanvas(c, RECT{r.left, r.top, r.right - 1, r.top + 1}, kLight);
        FillCanvas(c, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, kLight);
        FillCanvas(c, RECT{r.left + 1, r.bottom - 1, r.right, r.bottom}, kShadow);
        FillCanvas(c, RECT{r.left + 2, r.bottom - 2, r.right, r.bottom - 1}, kShadow);
        FillCanvas(c, RECT{r.right - 1, r.top + 1, r.right, r.bottom}, kShadow);
        FillCanvas(c, RECT{r.right - 2, r.top + 2, r.right - 1, r.bottom}, kShadow);
    }
    const int off = pressed ? 1 : 0;
    const int cx = r.left + kButton / 2 - 1 + off, top = r.top + (kButton - 4) / 2 + off;
    for (int i = 0; i < 4; ++i) FillCanvas(c, RECT{cx - 3 + i, top + i, cx + 4 - i, top + i + 1}, kFrameColour);
}

void DrawCaption(Canvas& c, HWND h, const Window& w, const RECT& bar)
{
    const bool active = ShowsActive(h);
    FillCanvas(c, bar, active ? kActiveBar : kInactiveBar);
    RECT title = bar;
    if (HasSystemMenu(w)) {
        const RECT box{bar.left, bar.top, bar.left + kButton, bar.bottom};
        DrawSystemMenuBox(c, box);
        title.left = box.right + 1;
    }
    if (HasMinimizeBox(w)) {
        const RECT button{bar.right - kButton, bar.top, bar.right, bar.bottom};
        DrawMinimizeButton(c, button, g_input->pressWnd == h && g_input->pressInside);
        title.right = button.left - 1;
    }
    if (w.title.empty() || Empty(title)) return;
    // Centred; a title too long for the bar starts at its left and is cut.
    const int length = static_cast<int>(std::min<std::size_t>(w.title.size(), 1024));
    const int width = UiTextWidth(UiFace::System, w.title.c_str(), length);
    const int x = title.left + std::max(2, (title.right - title.left - width) / 2);
    const int y = bar.top + (kCaptionBar - UiLineHeight(UiFace::System) + 1) / 2;
    Canvas clipped = c;
    clipped.clip = Intersect(c.clip, title);
    DeviceContext dc;
    dc.textColor = active ? RGB(255, 255, 255) : RGB(0, 0, 0);
    dc.bkMode = TRANSPARENT;
    DrawUiText(clipped, dc, UiFace::System, x - c.ox, y - c.oy, w.title.c_str(), length);
}

}  // namespace

void PaintNonClient(HWND h)
{
    Window* w = Win(h);
    if (!w) return;
    const Frame f = NonClient(w->style);
    if (f.left == 0 && f.top == 0 && f.right == 0 && f.bottom == 0) return;
    Canvas c;
    if (!WindowCanvas(h, true, c) || !c.pixels || w->w <= 0 || w->h <= 0) return;
    w->ncPainted = true;
    w->ncDrawnActive = ShowsActive(h);
    const int x0 = c.ox, y0 = c.oy, x1 = c.ox + w->w, y1 = c.oy + w->h;
    FillCanvas(c, RECT{x0, y0, x1, y0 + 1}, kFrameColour);
    FillCanvas(c, RECT{x0, y1 - 1, x1, y1}, kFrameColour);
    FillCanvas(c, RECT{x0, y0, x0 + 1, y1}, kFrameColour);
    FillCanvas(c, RECT{x1 - 1, y0, x1, y1}, kFrameColour);
    if (f.top > 1) {
        // The bar, and the line between it and the client area.
        const RECT bar{x0 + 1, y0 + 1, x1 - 1, y0 + f.top - 1};
        DrawCaption(c, h, *w, bar);
        FillCanvas(c, RECT{x0 + 1, y0 + f.top - 1, x1 - 1, y0 + f.top}, kFrameColour);
    }
}

void PaintNonClientIfStale(HWND h)
{
    Window* w = Win(h);
    if (!w) return;
    if (w->parent || !w->ncPainted || w->ncDrawnActive != ShowsActive(h)) PaintNonClient(h);
}

int NonClientHit(HWND top, POINT pt)
{
    Window* w = Win(top);
    if (!w || !Contains(RECT{w->x, w->y, w->x + w->w, w->y + w->h}, pt.x, pt.y)) return HTNOWHERE;
    const Frame f = NonClient(w->style);
    const int x = pt.x - w->x, y = pt.y - w->y;
    if (x >= f.left && x < w->w - f.right && y >= f.top && y < w->h - f.bottom) return HTCLIENT;
    if (!HasCaption(*w) || y < 1 || y >= f.top || x < 1 || x >= w->w - 1) return HTBORDER;
    if (HasSystemMenu(*w) && x < 1 + kButton && y < 1 + kButton) return HTSYSMENU;
    if (HasMinimizeBox(*w) && x >= w->w - 1 - kButton && y < 1 + kButton) return HTREDUCE;
    return HTCAPTION;
}

RECT SystemMenuBox(HWND top)
{
    Window* w = Win(top);
    if (!w) return RECT{};
    return RECT{w->x + 1, w->y + 1, w->x + 1 + kButton, w->y + 1 + kButton};
}

}  // namespace qkt::detail
