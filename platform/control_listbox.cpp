// The class "listbox": a column of texts, one selected at most. LBS_SORT
// keeps them in order (without regard to case; a bracketed item, a
// directory, after the others, "[..]" first of them); LBS_NOTIFY tells the
// parent of a selection made by the user (LBN_SELCHANGE) and of a double
// click (LBN_DBLCLK). WS_VSCROLL gives it a vertical scroll bar at its right:
// arrows that scroll a line, the track that scrolls a page, a thumb to drag.
// The mouse selects the item under it, and the keys Up, Down, Page Up, Page
// Down, Home and End move the selection, as does a letter to the next item
// that begins with it.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/input.h"

namespace qkt::detail {

namespace {

// Every message comes in through ListBoxProc, which fetches the window's state with StateOf and
// works on the texts, the selected index and the first row shown. Mouse, arrow keys and letters
// end up in Select, which limits the index, scrolls it into view and only then tells the parent.
// Nothing is drawn on the spot: changes invalidate the window, and Paint rebuilds the picture from
// the state. A button press sets the kind of drag, mouse moves act on it and the release clears
// it. The parent's code runs inside a notification, so the window must be looked up again after
// one.
constexpr int kBar = 16;  // the scroll bar's width, and its arrows' height
constexpr int kTextMargin = 2;
constexpr COLORREF kHighlight = RGB(0, 0, 128);
constexpr std::size_t kMaxItems = 32767;

struct ListBox : ControlData {
    std::vector<std::string> items;
    // An index into items, -1 when nothing is selected; an insertion above it has to move it
    // along.
    int selected = -1;
    // The item drawn in the first row. Apart from a reset it changes only in ScrollTo, which keeps
    // it between 0 and LargestTop.
    int top = 0;
    // What a held button does when the mouse moves: Items selects, Thumb scrolls. Arrow stands for
    // a press on the bar that has done its work already, in the track too, so moves do nothing
    // more.
    enum class Drag { None, Items, Thumb, Arrow };
    Drag drag = Drag::None;
    // How far below the thumb's top edge it was gripped, so that the thumb does not jump to the
    // mouse when the drag begins.
    int thumbGrab = 0;
};

ListBox& StateOf(HWND h)
{
    static ListBox gone;  // the state of a window no longer there: always empty
    Window* w = Win(h);
    if (!w) return gone = ListBox{};
    return ControlDataOf<ListBox>(*w);
}

int ItemHeight(HWND h)
{
    const HDC dc = GetDCWithFont(h);
    SIZE size{0, 0};
    GetTextExtentPoint(dc, "X", 1, &size);
    ReleaseDC(h, dc);
    // The height divides in VisibleRows and ItemAt, so it must not be 0 even when the measuring
    // fails.
    return std::max(1, size.cy);
}

bool HasBar(const Window& w) { return (w.style & WS_VSCROLL) != 0; }
int ItemsWidth(const Window& w) { return std::max(0, ClientWidth(w) - (HasBar(w) ? kBar : 0)); }
// Counts whole rows only: a height of 100 with rows of 16 gives 6, although Paint draws part of a
// seventh. ShowItem relies on this to bring an item fully into view.
int VisibleRows(HWND h, const Window& w) { return std::max(1, ClientHeight(w) / ItemHeight(h)); }
int LargestTop(HWND h, const Window& w, const ListBox& l)
{
    // With 10 items and 6 rows the last useful top is 4; a list that fits gives 0 and cannot
    // scroll.
    return std::max(0, static_cast<int>(l.items.size()) - VisibleRows(h, w));
}

// Sorted order: plain items, then "[..]", then the other bracketed ones.
int Rank(const std::string& s)
{
    if (s == "[..]") return 1;
    return !s.empty() && s[0] == '[' ? 2 : 0;
}

// A strict order for the sorted insertion. Texts that differ only in case are settled by their
// bytes, so "A" comes before "a" and only identical texts count as equal.
bool Before(const std::string& a, const std::string& b)
{
    if (Rank(a) != Rank(b)) return Rank(a) < Rank(b);
    const int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
}

// The scroll bar's parts, in client coordinates.
struct BarParts {
    RECT up, down, track, thumb;
    bool thumbShown;
};

// Computed afresh for painting and for hit testing, so both agree. With a height of 100, 10 items
// and 6 rows, the track runs from 16 to 84, which leaves the thumb 52 pixels of room; at top 2 it
// starts at 16 + 52 * 2 / 4 = 42.
BarParts PartsOf(HWND h, const Window& w, const ListBox& l)
{
    BarParts p{};
    const int cw = ClientWidth(w), ch = ClientHeight(w);
    const int x = cw - kBar;
    // In a very low window the arrows share the height: 20 pixels give two of 10, an empty track
    // and no thumb.
    const int arrow = std::min(kBar, ch / 2);
    p.up = RECT{x, 0, cw, arrow};
    p.down = RECT{x, ch - arrow, cw, ch};
    p.track = RECT{x, arrow, cw, ch - arrow};
    const int range = LargestTop(h, w, l);
    const int room = p.track.bottom - p.track.top - kBar;
    // The test for a range above 0 also guards the division in the next step.
    p.thumbShown = range > 0 && room >= 0;
    const int y = p.track.top + (p.thumbShown ? room * l.top / range : 0);
    p.thumb = RECT{x, y, cw, y + kBar};
    return p;
}

void ScrollTo(HWND h, Window& w, ListBox& l, int top)
{
    // Callers may pass a top beyond either end, such as l.top - 1 at the first line; the limit is
    // applied here.
    top = std::clamp(top, 0, LargestTop(h, w, l));
    if (top == l.top) return;
    l.top = top;
    InvalidateRect(h, nullptr, TRUE);
}

// Scrolls no further than needed: with 6 rows from top 0, item 7 gives top 2 and becomes the last
// full row. An item already in view leaves the list where it is.
void ShowItem(HWND h, Window& w, ListBox& l, int index)
{
    if (index < 0) return;
    const int rows = VisibleRows(h, w);
    if (index < l.top) ScrollTo(h, w, l, index);
    else if (index >= l.top + rows) ScrollTo(h, w, l, index - rows + 1);
}

// Selects an item; the user's choices are told to the parent.
void Select(HWND h, int index, bool byUser)
{
    Window* w = Win(h);
    if (!w) return;
    ListBox& l = StateOf(h);
    // An index past the end becomes the last item, and -1 clears the selection; an empty list
    // allows only -1.
    index = l.items.empty() ? -1 : std::clamp(index, -1, static_cast<int>(l.items.size()) - 1);
    const bool changed = index != l.selected;
    // Stored before the parent is told, so that a parent asking with LB_GETCURSEL gets the new
    // item.
    l.selected = index;
    ShowItem(h, *w, l, index);
    if (changed) InvalidateRect(h, nullptr, TRUE);
    // The parent may refill the list: nothing of it is used afterwards.
    if (byUser && index >= 0 && (w->style & LBS_NOTIFY)) NotifyParent(h, LBN_SELCHANGE);
}

// A point above the list counts as the first visible row and one below the texts as the last item;
// an empty list gives -1. With top 2 and rows of 16, y = 40 is item 2 + 2 = 4.
int ItemAt(HWND h, const ListBox& l, int y)
{
    const int index = l.top + std::max(0, y) / ItemHeight(h);
    return std::min(index, static_cast<int>(l.items.size()) - 1);
}

void DrawArrow(HDC dc, const RECT& r, bool up)
{
    FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    const RECT frame[] = {{r.left, r.top, r.right, r.top + 1}, {r.left, r.bottom - 1, r.right, r.bottom},
                          {r.left, r.top, r.left + 1, r.bottom}, {r.right - 1, r.top, r.right, r.bottom}};
    for (const RECT& f : frame) FillRect(dc, &f, GetStockObject(BLACK_BRUSH));
    const int cx = (r.left + r.right) / 2, h = r.bottom - r.top;
    const int rows = std::max(1, std::min(4, h / 3));
    const int y0 = r.top + (h - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        // Each line is 2 * half + 1 pixels wide. A button 16 high has four lines, 1, 3, 5 and 7
        // wide for up and the reverse for down.
        const int half = up ? i : rows - 1 - i;
        const RECT line{cx - half - 1, y0 + i, cx + half, y0 + i + 1};
        FillRect(dc, &line, GetStockObject(BLACK_BRUSH));
    }
}

void Paint(HWND h)
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(h, &ps);
    Window* w = Win(h);
    if (w) {
        ListBox& l = StateOf(h);
        SelectWindowFont(h, dc);
        const int width = ItemsWidth(*w), ch = ClientHeight(*w), rowHeight = ItemHeight(h);
        const RECT area{0, 0, width, ch};
        FillRect(dc, &area, GetStockObject(WHITE_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        const bool focused = g_wm->focus == h;
        // Goes on while a row begins inside the window, so a row cut off by the lower edge is
        // drawn too.
        for (int i = l.top, y = 0; i < static_cast<int>(l.items.size()) && y < ch; ++i, y += rowHeight) {
            const std::string& s = l.items[static_cast<std::size_t>(i)];
            const RECT row{0, y, width, y + rowHeight};
            if (i == l.selected) {
                const HBRUSH highlight = CreateSolidBrush(kHighlight);
                FillRect(dc, &row, highlight);
                DeleteObject(highlight);
                SetTextColor(dc, RGB(255, 255, 255));
            } else {
                SetTextColor(dc, RGB(0, 0, 0));
            }
            RECT text{kTextMargin, y, width, y + rowHeight};
            DrawText(dc, s.c_str(), static_cast<int>(s.size()), &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
            // With no selection, or one scrolled off above, the frame goes to the first visible
            // row; a selection below the window shows none.
            if (focused && i == std::max(l.selected, l.top)) {
                // A dotted frame round the item that has the focus.
                for (int x = 0; x < width; x += 2) {
                    SetPixel(dc, x, y, RGB(128, 128, 128));
                    SetPixel(dc, x, y + rowHeight - 1, RGB(128, 128, 128));
                }
                for (int yy = y; yy < y + rowHeight; yy += 2) {
                    SetPixel(dc, 0, yy, RGB(128, 128, 128));
                    SetPixel(dc, width - 1, yy, RGB(128, 128, 128));
                }
            }
        }
        if (HasBar(*w)) {
            const BarParts p = PartsOf(h, *w, l);
            const RECT line{p.track.left, 0, p.track.left + 1, ch};
            // The order matters: the arrows and the thumb are painted over the track and its left
            // line.
            FillRect(dc, &p.track, GetStockObject(1));  // the light grey stock brush
            FillRect(dc, &line, GetStockObject(BLACK_BRUSH));
            DrawArrow(dc, RECT{p.up.left, p.up.top, p.up.right, p.up.bottom}, true);
            DrawArrow(dc, RECT{p.down.left, p.down.top, p.down.right, p.down.bottom}, false);
            if (p.thumbShown) {
                FillRect(dc, &p.thumb, GetStockObject(WHITE_BRUSH));
                const RECT edges[] = {{p.thumb.left, p.thumb.top, p.thumb.right, p.thumb.top + 1},
                                      {p.thumb.left, p.thumb.bottom - 1, p.thumb.right, p.thumb.bottom},
                                      {p.thumb.left, p.thumb.top, p.thumb.left + 1, p.thumb.bottom},
                                      {p.thumb.right - 1, p.thumb.top, p.thumb.right, p.thumb.bottom}};
                for (const RECT& e : edges) FillRect(dc, &e, GetStockObject(BLACK_BRUSH));
            }
        }
    }
    EndPaint(h, &ps);
}

void BarDown(HWND h, Window& w, ListBox& l, int y)
{
    const BarParts p = PartsOf(h, w, l);
    const int rows = VisibleRows(h, w);
    if (y < p.up.bottom) {
        ScrollTo(h, w, l, l.top - 1);
        l.drag = ListBox::Drag::Arrow;
    } else if (y >= p.down.top) {
        ScrollTo(h, w, l, l.top + 1);
        l.drag = ListBox::Drag::Arrow;
    } else if (p.thumbShown && y >= p.thumb.top && y < p.thumb.bottom) {
        l.drag = ListBox::Drag::Thumb;
        l.thumbGrab = y - p.thumb.top;
    } else if (p.thumbShown) {
        // The track moves by a full page of rows, while the page keys in Key move by one row less.
        ScrollTo(h, w, l, y < p.thumb.top ? l.top - rows : l.top + rows);
        l.drag = ListBox::Drag::Arrow;
    }
}

// The inverse of the thumb position in PartsOf, rounded to the nearest line. With 52 pixels of
// room and a range of 4, a grip of 5 and y = 51 give offset 51 - 5 - 16 = 30, and (30 * 4 + 26) /
// 52 = 2.
void ThumbTo(HWND h, Window& w, ListBox& l, int y)
{
    const BarParts p = PartsOf(h, w, l);
    const int room = p.track.bottom - p.track.top - kBar;
    if (room <= 0) return;
    const int range = LargestTop(h, w, l);
    const int offset = std::clamp(y - l.thumbGrab - p.track.top, 0, room);
    ScrollTo(h, w, l, (offset * range + room / 2) / room);
}

void Key(HWND h, Window& w, WPARAM key)
{
    ListBox& l = StateOf(h);
    if (l.items.empty()) return;
    const int rows = VisibleRows(h, w), last = static_cast<int>(l.items.size()) - 1;
    const int at = l.selected;
    int to = at;
    switch (key) {
    case VK_UP: to = at < 0 ? 0 : at - 1; break;
    case VK_DOWN: to = at + 1; break;
    case VK_PRIOR: to = at - (rows - 1); break;
    // A page is one row less than is visible, which keeps a line in common: with 6 rows, item 0
    // leads to 5. With nothing selected it goes to that same row.
    case VK_NEXT: to = at < 0 ? rows - 1 : at + (rows - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    default: return;
    }
    to = std::clamp(to, 0, last);
    // A key that cannot move further, such as Up on the first item, sends no notification.
    if (to != at) Select(h, to, true);
}

void Letter(HWND h, WPARAM ch)
{
    ListBox& l = StateOf(h);
    const int n = static_cast<int>(l.items.size());
    if (n == 0 || ch > 0xFF) return;
    const int c = std::tolower(static_cast<int>(ch));
    for (int k = 1; k <= n; ++k) {
        // Begins after the selection and wraps, trying the selected item last: with 5 items and 3
        // selected the order is 4, 0, 1, 2, 3. With no selection it begins at 0.
        const int i = (std::max(l.selected, -1) + k) % n;
        const std::string& s = l.items[static_cast<std::size_t>(i)];
        // The cast matters for bytes above 0x7F: a negative char other than EOF is not a valid
        // argument for tolower.
        if (!s.empty() && std::tolower(static_cast<unsigned char>(s[0])) == c) {
            if (i != l.selected) Select(h, i, true);
            return;
        }
    }
}

}  // namespace

std::string ListBoxItem(HWND listBox, int index)
{
    const Window* w = Win(listBox);
    // The handle may belong to a control of another class; the checked cast then yields null and
    // the answer is an empty text.
    const auto* l = w ? dynamic_cast<const ListBox*>(w->control.get()) : nullptr;
    if (!l || index < 0 || index >= static_cast<int>(l->items.size())) return {};
    return l->items[static_cast<std::size_t>(index)];
}

LRESULT ListBoxProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Win(h);
    if (!w) return 0;
    if (LRESULT r = 0; FontMessage(h, message, wParam, lParam, &r)) return r;
    switch (message) {
    case WM_PAINT:
        Paint(h);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING: {
        ListBox& l = StateOf(h);
        if (l.items.size() >= kMaxItems) return LB_ERR;
        const char* text = reinterpret_cast<const char*>(lParam);
        std::string s = text ? text : "";
        auto at = l.items.end();
        // Equal texts go in after those already there. The search needs a list in order, which
        // holds as long as each insertion passes through here with the style set.
        if (w->style & LBS_SORT) at = std::upper_bound(l.items.begin(), l.items.end(), s, Before);
        // Taken before the insertion, which invalidates the iterator.
        const int index = static_cast<int>(at - l.items.begin());
        l.items.insert(at, std::move(s));
        // Keeps the selection on the same text: with 2 selected, an insertion at 1 makes it 3.
        if (l.selected >= index) ++l.selected;
        InvalidateRect(h, nullptr, TRUE);
        return index;
    }
    case LB_RESETCONTENT: {
        ListBox& l = StateOf(h);
        // This resets the drag as well, so a mouse capture still held for it is given up below.
        l = ListBox{};
        if (g_wm->capture == h) ReleaseCapture();
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    }
    case LB_SETCURSEL: {
        const int index = static_cast<int>(static_cast<LPARAM>(wParam));
        ListBox& l = StateOf(h);
        if (index >= static_cast<int>(l.items.size())) return LB_ERR;
        // The parent hears nothing of a selection made by message. Clearing with -1 works, yet the
        // answer is LB_ERR.
        Select(h, index < 0 ? -1 : index, false);
        return index < 0 ? LB_ERR : index;
    }
    case LB_GETCURSEL: {
        const int sel = StateOf(h).selected;
        return sel < 0 ? LB_ERR : sel;
    }
    case LB_GETCOUNT: return static_cast<LRESULT>(StateOf(h).items.size());
    case LB_GETTOPINDEX: return StateOf(h).top;
    case LB_GETTEXTLEN: {
        const ListBox& l = StateOf(h);
        if (wParam >= l.items.size()) return LB_ERR;
        return static_cast<LRESULT>(l.items[wParam].size());
    }
    case LB_GETTEXT: {
        const ListBox& l = StateOf(h);
        char* out = reinterpret_cast<char*>(lParam);
        if (wParam >= l.items.size() || !out) return LB_ERR;
        const std::string& s = l.items[wParam];
        // Copies the terminating null too: the caller's buffer needs one byte more than
        // LB_GETTEXTLEN reports.
        std::memcpy(out, s.c_str(), s.size() + 1);
        return static_cast<LRESULT>(s.size());
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(h);
        // Handlers of the focus change may destroy the window, so it is looked up anew.
        if (!(w = Win(h))) return 0;
        ListBox& l = StateOf(h);
        // The coordinates are signed: 0xFFFB means -5, which occurs when a captured mouse leaves
        // the window.
        const int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        const int y = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        SetCapture(h);
        if (HasBar(*w) && x >= ItemsWidth(*w)) {
            BarDown(h, *w, l, y);
            return 0;
        }
        l.drag = ListBox::Drag::Items;
        if (l.items.empty()) return 0;
        const int index = ItemAt(h, l, y);
        Select(h, index, true);
        w = Win(h);
        // The parent may have refilled the list or closed the window during LBN_SELCHANGE; the
        // double click is reported only if the same index is still selected.
        if (w && message == WM_LBUTTONDBLCLK && StateOf(h).selected == index && (w->style & LBS_NOTIFY))
            NotifyParent(h, LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE: {
        ListBox& l = StateOf(h);
        const int y = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        if (l.drag == ListBox::Drag::Thumb) ThumbTo(h, *w, l, y);
        if (l.drag != ListBox::Drag::Items || l.items.empty()) return 0;
        if (y < 0) ScrollTo(h, *w, l, l.top - 1);
        if (y >= ClientHeight(*w)) ScrollTo(h, *w, l, l.top + 1);
        // After the one-line scroll, a mouse below the window counts as being on its lowest pixel
        // row, so the selection follows the visible rows instead of running ahead.
        const int index = ItemAt(h, l, std::min(y, ClientHeight(*w) - 1));
        if (index != l.selected) Select(h, index, true);
        return 0;
    }
    case WM_LBUTTONUP:
        StateOf(h).drag = ListBox::Drag::None;
        if (g_wm->capture == h) ReleaseCapture();
        return 0;
    case WM_KEYDOWN:
        Key(h, *w, wParam);
        return 0;
    case WM_CHAR:
        if (wParam > 0x20 && wParam != 0x7F) Letter(h, wParam);
        return 0;
    default: return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace qkt::detail
