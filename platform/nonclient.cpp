// The non-client area: a 1-pixel frame, and for captioned windows a 19-pixel
// caption bar above the client area. Drawn before each WM_PAINT of the window
// and when its size or title changes.
#include "platform/platform_state.h"

namespace qkt::detail {

namespace {

constexpr std::uint32_t kFrameColour = 0x000000;
constexpr std::uint32_t kCaptionColour = 0x000080;

// The caption's title. Its text goes through the UI font, which draws
// nothing until a real font is wired in; this is where the bar gets its
// title then (and, later, the control-menu box and the minimize button).
void DrawCaptionTitle(Canvas& c, const Window& w, const RECT& bar)
{
    DeviceContext dc;
    dc.textColor = RGB(255, 255, 255);
    dc.bkMode = TRANSPARENT;
    DrawUiText(c, dc, bar.left - c.ox + 4, bar.top - c.oy + 2, w.title.c_str(), static_cast<int>(w.title.size()));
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
    const int x0 = c.ox, y0 = c.oy, x1 = c.ox + w->w, y1 = c.oy + w->h;
    FillCanvas(c, RECT{x0, y0, x1, y0 + 1}, kFrameColour);
    FillCanvas(c, RECT{x0, y1 - 1, x1, y1}, kFrameColour);
    FillCanvas(c, RECT{x0, y0, x0 + 1, y1}, kFrameColour);
    FillCanvas(c, RECT{x1 - 1, y0, x1, y1}, kFrameColour);
    if (f.top > 1) {
        // The bar, and the line between it and the client area.
        const RECT bar{x0 + 1, y0 + 1, x1 - 1, y0 + f.top - 1};
        FillCanvas(c, bar, kCaptionColour);
        FillCanvas(c, RECT{x0 + 1, y0 + f.top - 1, x1 - 1, y0 + f.top}, kFrameColour);
        DrawCaptionTitle(c, *w, bar);
    }
}

}  // namespace qkt::detail
