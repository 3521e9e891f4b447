// The class "static": a text on the dialog's white, left-aligned (SS_LEFT),
// one line for each '\n', "&x" drawn as x underlined unless SS_NOPREFIX.
#include "platform/controls_internal.h"

namespace qkt::detail {

namespace {

constexpr DWORD kStaticTypeMask = 0x0F;

void PaintStatic(HWND h)
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(h, &ps);
    Window* w = Win(h);
    if (w) {
        SelectWindowFont(h, dc);
        RECT r{0, 0, ClientWidth(*w), ClientHeight(*w)};
        FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, (w->style & WS_DISABLED) ? RGB(128, 128, 128) : RGB(0, 0, 0));
        UINT format = DT_LEFT;
        if (w->style & SS_NOPREFIX) format |= DT_NOPREFIX;
        if ((w->style & kStaticTypeMask) == SS_LEFT) DrawText(dc, w->title.c_str(), static_cast<int>(w->title.size()), &r, format);
    }
    EndPaint(h, &ps);
}

}  // namespace

LRESULT StaticProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT r = 0; FontMessage(h, message, wParam, lParam, &r)) return r;
    switch (message) {
    case WM_PAINT:
        PaintStatic(h);
        return 0;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(h, message, wParam, lParam);
        InvalidateRect(h, nullptr, TRUE);
        return r;
    }
    default: return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace qkt::detail
