// The built-in class "button": push buttons, owner-drawn ones asking their
// parent to draw them through WM_DRAWITEM. A press captures the mouse and
// selects the button; the release inside it reports the click to the parent.
#include "platform/controls_internal.h"
#include "platform/window_class.h"

namespace qkt::detail {

namespace {

// The type is one number in the low four style bits, so it is masked out and compared whole, not
// bit by bit.
constexpr DWORD kButtonTypeMask = 0x0F;
constexpr int kLightGrayBrush = 1;
constexpr int kGrayBrush = 2;

bool OwnerDrawn(const Window& w) { return (w.style & kButtonTypeMask) == BS_OWNERDRAW; }

// The packed coordinates are read as signed 16-bit halves, because a captured drag can go left of
// or above the button: 0xFFFF becomes -1 and fails the test. The far edges are exclusive, so a
// width of 40 accepts x from 0 to 39.
bool Inside(const Window& w, LPARAM lParam)
{
    const int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    const int y = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    return x >= 0 && y >= 0 && x < ClientWidth(w) && y < ClientHeight(w);
}

// The parent gets a pointer to a local structure, which is valid only while SendMessage runs. Its
// handler may even destroy the button, so w is not touched after the call.
void SendDrawItem(HWND h, HDC dc, UINT action)
{
    Window* w = Win(h);
    if (!w) return;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(w->id);
    item.itemAction = action;
    item.itemState = (w->btnSelected ? ODS_SELECTED : 0) | (g_wm->focus == h ? ODS_FOCUS : 0);
    item.hwndItem = h;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, ClientWidth(*w), ClientHeight(*w)};
    SendMessage(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&item));
}

// A plain push button: a black frame with its corners cut, twice as thick
// for the default button, round a raised grey face (sunk while pressed),
// its text centred, a dotted frame round the text while it has the focus.
void DrawPushButton(HWND h, HDC dc)
{
    Window* w = Win(h);
    if (!w) return;
    const int cw = ClientWidth(*w), ch = ClientHeight(*w);
    // With a border of 2, a width of 3 would give an inner rectangle from 2 to 1, so a button this
    // small is not drawn.
    if (cw < 4 || ch < 4) return;
    SelectWindowFont(h, dc);
    const bool pressed = w->btnSelected;
    const int border = (w->style & kButtonTypeMask) == BS_DEFPUSHBUTTON ? 2 : 1;
    const HBRUSH black = GetStockObject(BLACK_BRUSH), white = GetStockObject(WHITE_BRUSH);
    const HBRUSH face = GetStockObject(kLightGrayBrush), shadow = GetStockObject(kGrayBrush);
    const RECT inner{border, border, cw - border, ch - border};
    FillRect(dc, &inner, face);
    const RECT frame[] = {{1, 0, cw - 1, border}, {1, ch - border, cw - 1, ch}, {0, 1, border, ch - 1},
                          {cw - border, 1, cw, ch - 1}};
    for (const RECT& r : frame) FillRect(dc, &r, black);
    if (border == 2) {
        const RECT corners[] = {{1, 1, 2, 2}, {cw - 2, 1, cw - 1, 2}, {1, ch - 2, 2, ch - 1}, {cw - 2, ch - 2, cw - 1, ch - 1}};
        for (const RECT& r : corners) FillRect(dc, &r, black);
    }
    if (pressed) {
        const RECT sunk[] = {{inner.left, inner.top, inner.right, inner.top + 1}, {inner.left, inner.top, inner.left + 1, inner.bottom}};
        for (const RECT& r : sunk) FillRect(dc, &r, shadow);
    } else {
        // Light and dark strips stop short of each other, so the top right and bottom left pixels
        // of the face stay grey.
        const RECT light[] = {{inner.left, inner.top, inner.right - 1, inner.top + 1},
                              {inner.left, inner.top, inner.left + 1, inner.bottom - 1}};
        const RECT dark[] = {{inner.left + 1, inner.bottom - 1, inner.right, inner.bottom},
                             {inner.left + 2, inner.bottom - 2, inner.right, inner.bottom - 1},
                             {inner.right - 1, inner.top + 1, inner.right, inner.bottom},
                             {inner.right - 2, inner.top + 2, inner.right - 1, inner.bottom}};
        for (const RECT& r : light) FillRect(dc, &r, white);
        for (const RECT& r : dark) FillRect(dc, &r, shadow);
    }
    const int shift = pressed ? 1 : 0;
    RECT text{inner.left + shift, inner.top + shift, inner.right + shift, inner.bottom + shift};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (w->style & WS_DISABLED) ? RGB(128, 128, 128) : RGB(0, 0, 0));
    DrawText(dc, w->title.c_str(), static_cast<int>(w->title.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (g_wm->focus == h && !w->title.empty()) {
        // The drawing rectangle spans the whole face, so the text is measured apart. On a raised
        // button 60 wide with border 1, text 20 wide gives left = (1 + 59 - 20) / 2 - 2 = 18 and
        // right = 42, two pixels clear on each side.
        RECT extent{0, 0, 0, 0};
        DrawText(dc, w->title.c_str(), static_cast<int>(w->title.size()), &extent, DT_CALCRECT | DT_SINGLELINE);
        const int tw = extent.right, th = extent.bottom;
        const int left = (text.left + text.right - tw) / 2 - 2, top = (text.top + text.bottom - th) / 2 - 1;
        const int right = left + tw + 4, bottom = top + th + 1;
        for (int x = left; x < right; x += 2) {
            SetPixel(dc, x, top, RGB(0, 0, 0));
            SetPixel(dc, x, bottom - 1, RGB(0, 0, 0));
        }
        for (int y = top; y < bottom; y += 2) {
            SetPixel(dc, left, y, RGB(0, 0, 0));
            SetPixel(dc, right - 1, y, RGB(0, 0, 0));
        }
    }
}

// Draws at once through its own device context instead of invalidating, so a press shows without
// waiting for WM_PAINT. For an owner-drawn button this runs the parent's code, so a caller must
// look the window up again before using it.
void ShowState(HWND h)
{
    Window* w = Win(h);
    if (!w) return;
    const HDC dc = GetDC(h);
    if (OwnerDrawn(*w))
        SendDrawItem(h, dc, ODA_SELECT);
    else
        DrawPushButton(h, dc);
    ReleaseDC(h, dc);
}

// btnTracking says that a press began here and lasts until the release; btnSelected is the sunk
// look and follows the pointer. The capture keeps moves and the release coming when the pointer
// leaves the button.
void Press(HWND h)
{
    Window* w = Win(h);
    SetCapture(h);
    w->btnTracking = true;
    if (!w->btnSelected) {
        w->btnSelected = true;
        ShowState(h);
    }
}

void Release(HWND h, LPARAM lParam)
{
    Window* w = Win(h);
    w->btnTracking = false;
    if (g_wm->capture == h) ReleaseCapture();
    // Tested before ShowState, since the parent's drawing may destroy the window and leave w
    // dangling. The button is raised again before the click is reported.
    const bool inside = Inside(*w, lParam);
    if (w->btnSelected) {
        w->btnSelected = false;
        ShowState(h);
    }
    w = Win(h);
    if (w && inside) SendMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(w->id), MAKELPARAM(static_cast<WORD>(h), BN_CLICKED));
}

}  // namespace

LRESULT ButtonProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Win(h);
    if (!w) return 0;
    if (LRESULT r = 0; FontMessage(h, message, wParam, lParam, &r)) return r;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(h, &ps);
        w = Win(h);  // the erase may have run anything
        if (w && OwnerDrawn(*w))
            SendDrawItem(h, dc, ODA_DRAWENTIRE);
        else if (w)
            DrawPushButton(h, dc);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A push button takes the focus it is clicked with; where the focus
        // of an owner-drawn one goes is its owner's business.
        if (!OwnerDrawn(*w) && g_wm->focus != h) {
            SetFocus(h);
            // Moving the focus runs message handlers that may destroy the button, and Press uses
            // the window without checking it.
            if (!Win(h)) return 0;
        }
        Press(h);
        return 0;
    case WM_MOUSEMOVE:
        // Redraws only when the pointer crosses the edge: dragged out, the button rises, and a
        // release there sends no WM_COMMAND; dragged back in, it sinks again.
        if (w->btnTracking && Inside(*w, lParam) != w->btnSelected) {
            w->btnSelected = !w->btnSelected;
            ShowState(h);
        }
        return 0;
    case WM_LBUTTONUP:
        // A release whose press began elsewhere finds btnTracking false and is no click.
        if (w->btnTracking) Release(h, lParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // A push button shows its focus; an owner-drawn one is its owner's business.
        if (!OwnerDrawn(*w)) InvalidateRect(h, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace qkt::detail
