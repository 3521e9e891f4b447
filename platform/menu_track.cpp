// Popup menus on the screen: the system menu opened from the control-menu
// box, the caption, an icon or Alt+Space. Each open level is a popup window
// of its own that never takes the activation; a modal loop on the one pump
// takes the mouse (through the capture) and the keyboard until an item is
// chosen or the menu is cancelled. Timers and paints go on meanwhile.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/menu_internal.h"
#include "platform/resources_access.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/window.h"
#include "platform/window_class.h"

namespace qkt::detail {

// Runs one menu at a time from a Tracker on the stack of TrackSystemMenu, which opens the first
// level and then pumps messages until the tracker is done. Mouse, Key and Char turn input into a
// hot row, an open submenu or a choice, through SetHot, OpenSubmenu and Choose. The open levels
// form a stack with the deepest last. Painting comes back through MenuWindowProc, which finds the
// level of a window by way of s_tracker. The choice is posted to the owner after the levels are
// closed and s_tracker is cleared.
const char* const kMenuClassName = "#menu";

namespace {

constexpr int kItemExtra = 5;        // an item is this much higher than a line of text
constexpr int kSeparatorHeight = 8;
constexpr int kTextLeft = 12;
constexpr int kTextRight = 14;
constexpr int kAcceleratorGap = 18;
constexpr int kMaxItems = 64;
constexpr COLORREF kHighlight = RGB(0, 0, 128);
constexpr COLORREF kGrayText = RGB(128, 128, 128);

// A copy of one menu item with its place, made by Build when the level opens; later changes to the
// menu do not show in it. Rows cover top up to but not including bottom.
struct Row {
    int top = 0, bottom = 0;  // client coordinates
    UINT flags = 0;
    UINT id = 0;
    HMENU popup = 0;
    // text keeps its '&' marks for DrawText, which underlines the letter after one.
    std::string text, accelerator;
    char mnemonic = 0;  // lower case
    bool Separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool Grayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Level {
    HMENU menu = 0;
    HWND wnd = 0;
    RECT rect{};  // the whole window, on the screen
    int width = 0, height = 0;  // the client area
    // Where the accelerator column starts, the same for the whole level so that the texts line up.
    int acceleratorX = 0;
    std::vector<Row> rows;
    // Index into rows of the highlighted row, -1 for none; SetHot keeps it off separators.
    int hot = -1;
};

struct Tracker {
    HWND owner = 0;
    RECT anchor{};
    UINT doubleCommand = 0;
    bool byMouse = false;
    // Time and place of the opening, compared with a second click on the anchor.
    std::uint64_t openedAt = 0;
    POINT openedWhere{0, 0};
    std::vector<Level> levels;
    bool done = false;
    // The command to post at the end; 0 means the menu was cancelled.
    UINT chosen = 0;
};

// Points at the running tracker and is null otherwise. It also keeps a second menu from starting
// while one is open.
Tracker* s_tracker = nullptr;

int ScreenW() { return BackendScreenSize().cx; }
int ScreenH() { return BackendScreenSize().cy; }

// The letter after the first single '&', or 0. A doubled one is a literal '&' and is stepped over,
// so "Save && E&xit" gives 'x'.
char Mnemonic(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

// Measures the text as it will be drawn: "&Close" counts as "Close", "&&" as one '&', and a lone
// '&' at the end is kept.
int PrefixedWidth(const std::string& text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return UiTextWidth(UiFace::System, shown.data(), static_cast<int>(shown.size()));
}

Level Build(HMENU menu)
{
    Level l;
    l.menu = menu;
    // A dead menu counts -1 here, so the loop does not run and Open refuses the level for having
    // no rows.
    const int count = std::min(GetMenuItemCount(menu), kMaxItems);
    const int line = UiLineHeight(UiFace::System);
    int y = 0, textWidth = 0, acceleratorWidth = 0;
    bool anyPopup = false;
    for (int i = 0; i < count; ++i) {
        Row r;
        r.flags = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (r.flags == static_cast<UINT>(-1)) continue;
        if (!r.Separator()) {
            char buffer[256];
            GetMenuString(menu, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
            std::string text = buffer;
            // "&Close\tAlt+F4" becomes the text "&Close" and the accelerator "Alt+F4", each
            // measured for its own column.
            const std::size_t tab = text.find('\t');
            if (tab != std::string::npos) {
                r.accelerator = text.substr(tab + 1);
                text.resize(tab);
            }
            r.text = text;
            r.mnemonic = Mnemonic(text);
            r.popup = (r.flags & MF_POPUP) ? GetSubMenu(menu, i) : 0;
            r.id = r.popup ? 0 : static_cast<UINT>(GetMenuItemID(menu, i));
            anyPopup = anyPopup || r.popup;
            textWidth = std::max(textWidth, PrefixedWidth(r.text));
            acceleratorWidth = std::max(acceleratorWidth, PrefixedWidth(r.accelerator));
        }
        r.top = y;
        // With a line height of 16 a text row is 21 high; the standard system menu has seven of
        // those and two separators, 7 * 21 + 2 * 8 = 163.
        y += r.Separator() ? kSeparatorHeight : line + kItemExtra;
        r.bottom = y;
        l.rows.push_back(std::move(r));
    }
    l.acceleratorX = kTextLeft + textWidth + kAcceleratorGap;
    // With a widest text of 60 and accelerator of 50, the column starts at 12 + 60 + 18 = 90 and
    // the width is 90 + 50 + 14 = 154, or 160 when a row needs room for an arrow.
    l.width = kTextLeft + textWidth + (acceleratorWidth ? kAcceleratorGap + acceleratorWidth : 0) + kTextRight +
              (anyPopup ? 6 : 0);
    l.height = std::max(y, 2);
    return l;
}

// Opens a level at (x, y) on the screen, moved to fit; below (or, without
// room, above) an anchor row at anchorTop..y for the first level.
bool Open(Tracker& t, HMENU menu, int x, int y, int anchorTop, int parentLeft)
{
    Level l = Build(menu);
    if (l.rows.empty()) return false;
    // Two more for the border, one pixel on each side.
    const int w = l.width + 2, h = l.height + 2;
    // On a screen 480 high, an anchor from 440 to 460 and a menu of 165 do not fit below (625), so
    // y becomes 440 - 165 = 275. Submenus pass -1 as anchorTop, never pass this test and are just
    // pushed up by the clamp below.
    if (y + h > ScreenH() && anchorTop - h >= 0) y = anchorTop - h;
    // A submenu without room on the right goes to the left of its parent, overlapping it by one
    // pixel; a first level is moved back to the screen edge.
    if (x + w > ScreenW()) x = parentLeft >= 0 ? std::max(0, parentLeft - w + 1) : ScreenW() - w;
    // The inner max keeps the upper bound from going below 0 for a menu larger than the screen,
    // which std::clamp does not allow.
    x = std::clamp(x, 0, std::max(0, ScreenW() - w));
    y = std::clamp(y, 0, std::max(0, ScreenH() - h));
    l.rect = RECT{x, y, x + w, y + h};
    l.wnd = CreateWindowImpl(kMenuClassName, "", WS_POPUP | WS_BORDER, x, y, w, h, t.owner, 0, 0, nullptr, nullptr,
                             nullptr);
    if (!l.wnd) return false;
    Win(l.wnd)->noActivate = true;
    // The level must be in the list before its window is shown: UpdateWindow paints at once, and
    // MenuWindowProc looks for the level there. Growing the list may move the levels, so
    // references to a Level taken before Open must not be used after it.
    t.levels.push_back(std::move(l));
    const HWND wnd = t.levels.back().wnd;
    ShowWindow(wnd, SW_SHOWNA);
    UpdateWindow(wnd);
    return true;
}

void CloseDeeperThan(Tracker& t, std::size_t keep)
{
    // Deepest first, and each level leaves the list before its window is destroyed, so that code
    // running during the destruction no longer finds it. The window may already be gone, hence the
    // test.
    while (t.levels.size() > keep) {
        const HWND wnd = t.levels.back().wnd;
        t.levels.pop_back();
        if (Win(wnd)) DestroyWindow(wnd);
    }
}

void Repaint(const Level& l)
{
    InvalidateRect(l.wnd, nullptr, FALSE);
    UpdateWindow(l.wnd);
}

// The next item from a row in a direction, past separators, round the ends;
// from -1 the first (or the last).
int Step(const Level& l, int from, int direction)
{
    const int n = static_cast<int>(l.rows.size());
    int i = from;
    // At most n tries, so a menu of nothing but separators ends with -1. With 9 rows, down from 8
    // gives (8 + 1 + 9) % 9 = 0 and up from 0 gives 8. Grayed rows are not skipped.
    for (int k = 0; k < n; ++k) {
        i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
        if (!l.rows[static_cast<std::size_t>(i)].Separator()) return i;
    }
    return -1;
}

// Moves the highlight, with -1 or a separator clearing it. An unchanged row returns early, so
// mouse moves within one row cause no repainting.
void SetHot(Tracker& t, std::size_t level, int row)
{
    Level& l = t.levels[level];
    if (row >= 0 && l.rows[static_cast<std::size_t>(row)].Separator()) row = -1;
    if (l.hot == row) return;
    l.hot = row;
    Repaint(l);
}

// The submenu of a level's hot item, to its right.
void OpenSubmenu(Tracker& t, std::size_t level, bool selectFirst)
{
    // Anything already open beyond this level goes first, so the new submenu lands directly after
    // its parent in the list.
    CloseDeeperThan(t, level + 1);
    const Level& l = t.levels[level];
    if (l.hot < 0) return;
    const Row& r = l.rows[static_cast<std::size_t>(l.hot)];
    if (!r.popup || r.Grayed()) return;
    if (Open(t, r.popup, l.rect.right - 1, l.rect.top + r.top, -1, l.rect.left) && selectFirst)
        SetHot(t, t.levels.size() - 1, Step(t.levels.back(), -1, 1));
}

// The item at a level's hot row is taken: a command ends the menu, a popup
// opens, a grayed item does nothing.
void Choose(Tracker& t, std::size_t level, bool selectFirst)
{
    const Level& l = t.levels[level];
    if (l.hot < 0) return;
    const Row& r = l.rows[static_cast<std::size_t>(l.hot)];
    if (r.Grayed()) return;
    if (r.popup) {
        OpenSubmenu(t, level, selectFirst);
        return;
    }
    t.chosen = r.id;
    t.done = true;
}

// The level and row under a screen point, deepest level first; false when
// the point is on no menu. row is -1 on the frame.
bool Locate(const Tracker& t, POINT pt, std::size_t* level, int* row)
{
    // A submenu overlaps its parent by a pixel and was opened later, so it must be asked first.
    for (std::size_t k = t.levels.size(); k-- > 0;) {
        const Level& l = t.levels[k];
        if (!Contains(l.rect, pt.x, pt.y)) continue;
        *level = k;
        *row = -1;
        // Takes off the one-pixel border: with the window's left edge at 100, a point at 101 is
        // client x 0. On the border itself no row matches.
        const int y = pt.y - l.rect.top - 1, x = pt.x - l.rect.left - 1;
        for (std::size_t i = 0; i < l.rows.size(); ++i)
            if (x >= 0 && x < l.width && y >= l.rows[i].top && y < l.rows[i].bottom) *row = static_cast<int>(i);
        return true;
    }
    return false;
}

// Follows the pointer: closes submenus that belong to another row, moves the highlight and opens
// the submenu of a popup row. If this row is already hot with a deeper level open, that level
// stays, or each mouse move would close and reopen it. Row -1, the frame, closes the deeper levels
// and clears the highlight.
void Hover(Tracker& t, std::size_t level, int row)
{
    const Level& l = t.levels[level];
    const bool opensDeeper = row >= 0 && row == l.hot && t.levels.size() > level + 1;
    if (!opensDeeper) CloseDeeperThan(t, level + 1);
    SetHot(t, level, row);
    if (!opensDeeper && row >= 0 && t.levels[level].hot == row && l.rows[static_cast<std::size_t>(row)].popup)
        OpenSubmenu(t, level, false);
}

// Works from the screen point in msg.pt, because the capture sends the mouse to the first level's
// window whichever level the pointer is over. Pressing highlights; letting go chooses.
void Mouse(Tracker& t, const MSG& msg)
{
    std::size_t level = 0;
    int row = -1;
    const bool onMenu = Locate(t, msg.pt, &level, &row);
    switch (msg.message) {
    case WM_MOUSEMOVE:
        if (onMenu) Hover(t, level, row);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (onMenu) {
            Hover(t, level, row);
        } else if (msg.message == WM_LBUTTONDOWN && Contains(t.anchor, msg.pt.x, msg.pt.y)) {
            // A second click on what opened it: the double click's command.
            const bool twice = t.byMouse && Now() - t.openedAt <= kDoubleClickMs &&
                               std::abs(msg.pt.x - t.openedWhere.x) <= kDoubleClickSlop &&
                               std::abs(msg.pt.y - t.openedWhere.y) <= kDoubleClickSlop;
            // With limits of 500 ms and 4 pixels, a second click after 300 ms and 3 pixels away
            // gives doubleCommand; after 600 ms it just closes the menu.
            t.chosen = twice ? t.doubleCommand : 0;
            t.done = true;
        } else {
            t.done = true;
        }
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (onMenu) {
            if (row >= 0) {
                // Hover makes the row hot, which is what Choose acts on. On a separator nothing is
                // hot afterwards and Choose returns.
                Hover(t, level, row);
                Choose(t, level, false);
            }
        } else if (msg.message == WM_LBUTTONUP && !Contains(t.anchor, msg.pt.x, msg.pt.y)) {
            // Dragged off the menu and let go.
            t.done = true;
        }
        break;
    default:
        break;
    }
}

// Keys go to the deepest open level. There must be one, which the loop in TrackSystemMenu checks
// before it waits for a message.
void Key(Tracker& t, WPARAM key)
{
    const std::size_t level = t.levels.size() - 1;
    Level& l = t.levels[level];
    switch (key) {
    case VK_UP: SetHot(t, level, Step(l, l.hot, -1)); break;
    case VK_DOWN: SetHot(t, level, Step(l, l.hot, 1)); break;
    case VK_RIGHT: OpenSubmenu(t, level, true); break;
    case VK_LEFT:
        // Closes this level and leaves its parent, whose hot row is still the one that opened it.
        // On the first level the key does nothing.
        if (level > 0) CloseDeeperThan(t, level);
        break;
    case VK_RETURN:
        // Enter and Escape also produce a character with the same code. It is marked as taken, so
        // that it does not reach a window once the menu has gone.
        g_input->swallowChar = static_cast<unsigned>(key);
        Choose(t, level, true);
        break;
    case VK_ESCAPE:
        g_input->swallowChar = static_cast<unsigned>(key);
        if (level > 0)
            CloseDeeperThan(t, level);
        else
            t.done = true;
        break;
    default: break;
    }
}

// Picks the first row of the deepest level with this mnemonic, in either case: 'C' and 'c' both
// take "&Close". A grayed row is highlighted, but Choose leaves the menu open. Control characters
// are ignored, as Key handles Enter and Escape.
void Char(Tracker& t, WPARAM ch)
{
    if (ch > 0xFF || ch < 0x20) return;
    const char c = static_cast<char>(std::tolower(static_cast<int>(ch)));
    const std::size_t level = t.levels.size() - 1;
    const Level& l = t.levels[level];
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
        if (l.rows[i].Separator() || l.rows[i].mnemonic != c) continue;
        SetHot(t, level, static_cast<int>(i));
        Choose(t, level, true);
        return;
    }
}

bool IsMenuWindow(const Tracker& t, HWND h)
{
    for (const Level& l : t.levels)
        if (l.wnd == h) return true;
    return false;
}

// The system menu's standard items as the window now is.
void UpdateSystemMenu(HWND top, HMENU menu)
{
    // Needed at each opening, because the menu is kept between openings while the window may have
    // been minimized or restored. Minimized, it offers Restore but not Move or Minimize; otherwise
    // the reverse, with Minimize also needing its box in the style.
    const DWORD style = GetWindowStyle(top);
    const bool iconic = (style & WS_MINIMIZE) != 0;
    EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | (iconic ? 0 : MF_GRAYED));
    EnableMenuItem(menu, SC_MOVE, MF_BYCOMMAND | (iconic ? MF_GRAYED : 0));
    EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | ((style & WS_MINIMIZEBOX) && !iconic ? 0 : MF_GRAYED));
}

// Draws all rows from the Level alone, so what is seen matches what Locate hits. BeginPaint and
// EndPaint must stay paired, and the brushes created here are deleted while the stock ones are
// not.
void PaintLevel(HWND h, const Level& l)
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(h, &ps);
    SetBkMode(dc, TRANSPARENT);
    const HBRUSH white = GetStockObject(WHITE_BRUSH), black = GetStockObject(BLACK_BRUSH);
    const HBRUSH highlight = CreateSolidBrush(kHighlight);
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
        const Row& r = l.rows[i];
        RECT row{0, r.top, l.width, r.bottom};
        const bool hot = static_cast<int>(i) == l.hot;
        FillRect(dc, &row, hot ? highlight : white);
        if (r.Separator()) {
            // One pixel high in the middle: a separator from 105 to 113 gets its line at 109.
            const RECT line{0, (r.top + r.bottom) / 2, l.width, (r.top + r.bottom) / 2 + 1};
            FillRect(dc, &line, black);
            continue;
        }
        // Gray wins over the highlight, so a grayed hot row keeps gray text on the blue bar.
        const COLORREF ink = r.Grayed() ? kGrayText : hot ? RGB(255, 255, 255) : RGB(0, 0, 0);
        SetTextColor(dc, ink);
        RECT text{kTextLeft, r.top, l.width, r.bottom};
        DrawText(dc, r.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (!r.accelerator.empty()) {
            RECT accelerator{l.acceleratorX, r.top, l.width, r.bottom};
            DrawText(dc, r.accelerator.c_str(), -1, &accelerator, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        if (r.popup) {
            // A small triangle pointing right.
            const HBRUSH arrow = CreateSolidBrush(ink);
            // Four columns of 7, 5, 3 and 1 pixels, centred on cy, inside the right margin that
            // Build widened by 6.
            const int cx = l.width - 9, cy = (r.top + r.bottom) / 2;
            for (int k = 0; k < 4; ++k) {
                const RECT col{cx + k, cy - 3 + k, cx + k + 1, cy + 4 - k};
                FillRect(dc, &col, arrow);
            }
            DeleteObject(arrow);
        }
    }
    DeleteObject(highlight);
    EndPaint(h, &ps);
}

}  // namespace

// Paints windows that are levels of the running tracker and leaves everything else to the default.
// While Open is still creating a window it is not in the list yet, so its messages take the
// default too.
LRESULT MenuWindowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && s_tracker) {
        for (const Level& l : s_tracker->levels) {
            if (l.wnd == h) {
                PaintLevel(h, l);
                return 0;
            }
        }
    }
    return DefWindowProc(h, message, wParam, lParam);
}

void TrackSystemMenu(HWND top, const RECT& anchor, bool byKeyboard, UINT doubleCommand)
{
    Window* w = Win(top);
    // Refuses a second menu while one is tracked, and windows that are gone, are children or have
    // no system menu.
    if (s_tracker || !w || w->parent || !(w->style & WS_SYSMENU)) return;
    const HMENU menu = GetSystemMenu(top, FALSE);
    if (!menu) return;
    UpdateSystemMenu(top, menu);
    Tracker t;
    t.owner = top;
    t.anchor = anchor;
    t.doubleCommand = doubleCommand;
    t.byMouse = !byKeyboard;
    t.openedAt = Now();
    t.openedWhere = g_input->cursor;
    // Set before Open, which already paints through it. It points to a local, so each way out of
    // the function must clear it.
    s_tracker = &t;
    if (!Open(t, menu, anchor.left, anchor.bottom, anchor.top, -1)) {
        s_tracker = nullptr;
        return;
    }
    // From the keyboard the first item starts highlighted; with the mouse nothing is hot until the
    // pointer is on a row.
    if (byKeyboard) SetHot(t, 0, Step(t.levels[0], -1, 1));
    SetCursor(kArrowCursor);
    MSG msg;
    while (!t.done) {
        // A dispatched message may have destroyed the owner or the first level's window. Leaving
        // here keeps Key and Char from running without a level.
        if (!Win(top) || t.levels.empty() || !Win(t.levels[0].wnd)) break;
        // The menu has the mouse wherever it goes.
        if (g_wm->capture != t.levels[0].wnd) SetCapture(t.levels[0].wnd);
        // WM_QUIT is posted again with its code, so the message loop outside this one ends as
        // well.
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsMouseMessage(msg.message) && IsMenuWindow(t, msg.hwnd)) {
            Mouse(t, msg);
            continue;
        }
        // Keyboard messages are taken whichever window they are addressed to, since the menu
        // windows do not take the activation. Key-ups are dropped too, so the owner sees none of
        // them.
        switch (msg.message) {
        case WM_KEYDOWN: Key(t, msg.wParam); continue;
        case WM_CHAR: Char(t, msg.wParam); continue;
        case WM_KEYUP: continue;
        default: break;
        }
        if (msg.message == WM_CANCELMODE && IsMenuWindow(t, msg.hwnd)) {
            // Its window went (another program destroyed it): nothing chosen.
            t.done = true;
            continue;
        }
        if (msg.message == WM_CLOSE && IsMenuWindow(t, msg.hwnd)) {
            // The whole program is being closed: the menu first.
            t.done = true;
            PostMessage(top, WM_CLOSE, 0, 0);
            continue;
        }
        // Everything else goes to its window as usual, including the paints of the menu's own
        // levels.
        DispatchMessage(&msg);
    }
    CloseDeeperThan(t, 0);  // the capture goes with its window
    s_tracker = nullptr;
    // Posted rather than sent, after the tracker is cleared, so the command runs outside this loop
    // and may open a menu itself. The owner is looked up again because it may have gone while the
    // menu was open.
    if (t.chosen && Win(top)) PostMessage(top, WM_SYSCOMMAND, t.chosen, 0);
}

}  // namespace qkt::detail
