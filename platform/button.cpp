// The built-in class "button": push buttons, owner-drawn ones asking their
// parent to draw them through WM_DRAWITEM. A press captures the mouse and
// selects the button; the release inside it reports the click to the parent.
#include "platform/platform_state.h"

namespace qkt::detail {

namespace {

constexpr DWORD kButtonTypeMask = 0x0F;
constexpr WORD BN_CLICKED = 0;
constexpr int kLightGrayBrush = 1;

bool OwnerDrawn(const Window& w) { return (w.style & kButtonTypeMask) == BS_OWNERDRAW; }

bool Inside(const Window& w, LPARAM lParam)
{
    const int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    const int y = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    return x >= 0 && y >= 0 && x < ClientWidth(w) && y < ClientHeight(w);
}

void SendDrawItem(HWND h, HDC dc, UINT action)
{
    Window* w = Win(h);
    if (!w) return;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(w->id);
    item.itemAction = action;
    item.itemState = (w->btnSelected ? ODS_SELECTED : 0) | (g.focus == h ? ODS_FOCUS : 0);
    item.hwndItem = h;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, ClientWidth(*w), ClientHeight(*w)};
    SendMessage(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&item));
}

// A plain push button: a frame around a white face and its text in the UI font.
void DrawPushButton(HWND h, HDC dc)
{
    Window* w = Win(h);
    if (!w) return;
    const RECT face{0, 0, ClientWidth(*w), ClientHeight(*w)};
    FillRect(dc, &face, GetStockObject(w->btnSelected ? kLightGrayBrush : WHITE_BRUSH));
    const HBRUSH black = GetStockObject(BLACK_BRUSH);
    const RECT sides[] = {{0, 0, face.right, 1}, {0, face.bottom - 1, face.right, face.bottom},
                          {0, 0, 1, face.bottom}, {face.right - 1, 0, face.right, face.bottom}};
    for (const RECT& r : sides) FillRect(dc, &r, black);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 4, 2, w->title.c_str(), static_cast<int>(w->title.size()));
}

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
    if (g.capture == h) ReleaseCapture();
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
        Press(h);
        return 0;
    case WM_MOUSEMOVE:
        if (w->btnTracking && Inside(*w, lParam) != w->btnSelected) {
            w->btnSelected = !w->btnSelected;
            ShowState(h);
        }
        return 0;
    case WM_LBUTTONUP:
        if (w->btnTracking) Release(h, lParam);
        return 0;
    default:
        return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace qkt::detail
