// Minimized windows: hidden, and shown on the desktop as the picture of
// their class icon with the title below, in a row along the bottom left of
// the screen. The window keeps its place; only the icon is placed. With OS
// windows the window manager keeps the icons, and none is drawn here.
#include "platform/iconic.h"

#include <algorithm>

#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/resources_access.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace qkt::detail {

namespace {

constexpr int kIcon = 32;
constexpr int kSlotWidth = 76;    // one icon and the room for its title
constexpr int kBottomMargin = 4;
constexpr int kTitleGap = 2;
constexpr int kMaxTitleWidth = 120;

int ScreenW() { return g_screen->width > 0 ? g_screen->width : BackendScreenSize().cx; }
int ScreenH() { return g_screen->height > 0 ? g_screen->height : BackendScreenSize().cy; }

bool Iconic(const Window& w) { return (w.style & WS_MINIMIZE) && !w.parent && !w.destroying; }

int TitleLength(const Window& w) { return static_cast<int>(std::min<std::size_t>(w.title.size(), 256)); }

RECT TitleRect(const Window& w)
{
    const int width = std::min(UiTextWidth(UiFace::AnsiVar, w.title.c_str(), TitleLength(w)) + 4, kMaxTitleWidth);
    // Under the picture, kept on the screen.
    const int left = std::clamp(w.iconPos.x + kIcon / 2 - width / 2, 0, std::max(0, ScreenW() - width));
    return RECT{left, w.iconPos.y + kIcon + kTitleGap, left + width, w.iconPos.y + kIcon + kTitleGap + UiLineHeight(UiFace::AnsiVar)};
}

POINT FreeSlot(HWND self)
{
    const int y = ScreenH() - kBottomMargin - UiLineHeight(UiFace::AnsiVar) - kTitleGap - kIcon;
    for (int slot = 0;; ++slot) {
        const int x = slot * kSlotWidth + (kSlotWidth - kIcon) / 2;
        bool taken = false;
        for (HWND t : g_wm->topLevels)
            if (Window* o = Win(t); o && t != self && Iconic(*o) && o->iconPos.x == x && o->iconPos.y == y) taken = true;
        if (!taken || x + kSlotWidth > ScreenW()) return POINT{x, y};
    }
}

}  // namespace

RECT IconRect(HWND h)
{
    Window* w = Win(h);
    // With OS windows the icon is the window manager's: none on the screen.
    if (!w || g_wm->osWindows) return RECT{};
    const RECT picture{w->iconPos.x, w->iconPos.y, w->iconPos.x + kIcon, w->iconPos.y + kIcon};
    return w->title.empty() ? picture : Union(picture, TitleRect(*w));
}

void MinimizeWindow(HWND h)
{
    Window* w = Win(h);
    if (!w || w->parent || w->destroying || (w->style & WS_MINIMIZE)) return;
    if (g_input->pressWnd == h) g_input->pressWnd = 0;
    // Its popups go with it and come back with it.
    std::vector<HWND> owned;
    for (HWND t : g_wm->topLevels)
        if (Window* o = Win(t); o && o->owner == h && (o->style & WS_VISIBLE)) owned.push_back(t);
    for (HWND o : owned) {
        if (Window* ow = Win(o)) ow->hiddenByOwner = true;
        ShowWindow(o, SW_HIDE);
    }
    ShowWindow(h, SW_HIDE);
    if ((w = Win(h)) == nullptr) return;
    w->style |= WS_MINIMIZE;
    w->iconPos = FreeSlot(h);
    MarkScreenDirty(IconRect(h));
    SendMessage(h, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(kIcon, kIcon));
}

void RestoreWindow(HWND h)
{
    Window* w = Win(h);
    if (!w || !(w->style & WS_MINIMIZE)) return;
    // Showing takes the icon away.
    ShowWindow(h, SW_SHOWNORMAL);
    if ((w = Win(h)) == nullptr) return;
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(ClientWidth(*w), ClientHeight(*w)));
    std::vector<HWND> owned;
    for (HWND t : g_wm->topLevels)
        if (Window* o = Win(t); o && o->owner == h && o->hiddenByOwner) owned.push_back(t);
    for (HWND o : owned) {
        ShowWindow(o, SW_SHOWNA);
        if (Window* ow = Win(o)) ow->hiddenByOwner = false;
    }
}

HWND IconAt(POINT pt)
{
    if (g_wm->osWindows) return 0;
    for (HWND t : g_wm->topLevels)
        if (Window* w = Win(t); w && Iconic(*w) && Contains(IconRect(t), pt.x, pt.y)) return t;
    return 0;
}

void DrawIcons(const RECT& area)
{
    Canvas c;
    c.pixels = g_screen->pixels.data();
    c.read = c.pixels;
    c.width = g_screen->width;
    c.height = g_screen->height;
    c.clip = Intersect(area, RECT{0, 0, g_screen->width, g_screen->height});
    if (Empty(c.clip)) return;
    for (HWND t : g_wm->topLevels) {
        Window* w = Win(t);
        if (!w || !Iconic(*w)) continue;
        const RECT whole = IconRect(t);
        if (Empty(Intersect(whole, c.clip))) continue;
        Picture p;
        if (PictureOf(static_cast<HANDLE>(GetClassLong(t, GCW_HICON)), true, &p))
            DrawPicture(c, w->iconPos.x, w->iconPos.y, p, kIcon, kIcon);
        if (w->title.empty()) continue;
        // The title on a white label, cut to the label.
        const RECT label = TitleRect(*w);
        FillCanvas(c, label, 0xFFFFFF);
        Canvas text = c;
        text.clip = Intersect(c.clip, label);
        DeviceContext dc;
        dc.textColor = RGB(0, 0, 0);
        dc.bkMode = TRANSPARENT;
        const int width = UiTextWidth(UiFace::AnsiVar, w->title.c_str(), TitleLength(*w));
        const int x = label.left + std::max(2, (label.right - label.left - width) / 2);
        DrawUiText(text, dc, UiFace::AnsiVar, x, label.top, w->title.c_str(), TitleLength(*w));
    }
}

}  // namespace qkt::detail
