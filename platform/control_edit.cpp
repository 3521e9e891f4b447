// The class "edit": a single-line field. The text is the window's text; a
// caret and a selection (from the anchor to the caret) lie in it. Typing
// replaces the selection, Backspace and Delete remove it or the character
// before or after the caret, the arrows, Home and End move the caret (with
// Shift they stretch the selection), the mouse places it and drags a
// selection, a double click selects all. With ES_AUTOHSCROLL the text
// scrolls sideways to keep the caret in view; without it, no more text is
// taken than the field shows. A text set from outside is selected whole,
// so that what is typed next replaces it. The selection shows while the
// field has the focus.
#include <algorithm>

#include "platform/controls_internal.h"
#include "platform/input.h"

namespace qkt::detail {

namespace {

constexpr int kMargin = 2;
constexpr std::size_t kLargestLimit = 30000;
constexpr COLORREF kHighlight = RGB(0, 0, 128);

struct Edit : ControlData {
    std::size_t caret = 0, anchor = 0;
    int scroll = 0;  // pixels of the text left of the field
    std::size_t limit = kLargestLimit;
    bool tracking = false;
    std::string seen;  // the text as the field last knew it
};

int TextWidth(HWND h, const std::string& text, std::size_t n)
{
    const HDC dc = GetDCWithFont(h);
    SIZE size{0, 0};
    GetTextExtentPoint(dc, text.data(), static_cast<int>(std::min(n, text.size())), &size);
    ReleaseDC(h, dc);
    return size.cx;
}

int FieldWidth(const Window& w) { return std::max(1, ClientWidth(w) - 2 * kMargin); }

// The field's state, in step with a text that may have been set without it.
Edit& StateOf(Window& w)
{
    Edit& e = ControlDataOf<Edit>(w);
    if (e.seen != w.title) {
        e.seen = w.title;
        e.anchor = 0;
        e.caret = w.title.size();
        e.scroll = 0;
    }
    e.caret = std::min(e.caret, w.title.size());
    e.anchor = std::min(e.anchor, w.title.size());
    return e;
}

void KeepCaretInView(HWND h, Window& w, Edit& e)
{
    const int width = FieldWidth(w);
    const int x = TextWidth(h, w.title, e.caret);
    if (x < e.scroll) e.scroll = std::max(0, x - width / 3);
    else if (x > e.scroll + width - 1) e.scroll = x - width + 1 + width / 3;
    // The caret leaving the field takes the text a third of the field along;
    // at least a third of the field shows text.
    const int total = TextWidth(h, w.title, w.title.size());
    e.scroll = std::clamp(e.scroll, 0, std::max(0, total - 2 * width / 3 + 1));
    if (x < e.scroll) e.scroll = x;
}

void Changed(HWND h)
{
    if (Window* w = Win(h)) {
        KeepCaretInView(h, *w, ControlDataOf<Edit>(*w));
        InvalidateRect(h, nullptr, TRUE);
    }
}

// The position in the text nearest to a point of the field: the text's
// characters stand side by side, so their widths add up.
std::size_t PositionAt(HWND h, Window& w, const Edit& e, int x)
{
    const int target = x - kMargin + e.scroll;
    const HDC dc = GetDCWithFont(h);
    std::size_t best = 0;
    long long left = 0;
    for (std::size_t i = 0; i < w.title.size() && left < target; ++i) {
        SIZE size{0, 0};
        GetTextExtentPoint(dc, w.title.data() + i, 1, &size);
        // Past the middle of a character the caret goes after it.
        if (target >= left + size.cx / 2) best = i + 1;
        left += size.cx;
    }
    ReleaseDC(h, dc);
    return best;
}

void Replace(HWND h, Window& w, Edit& e, const std::string& with)
{
    const std::size_t from = std::min(e.caret, e.anchor), to = std::max(e.caret, e.anchor);
    std::string text = w.title.substr(0, from) + with + w.title.substr(to);
    if (text.size() > e.limit || (!(w.style & ES_AUTOHSCROLL) && !with.empty() &&
                                  TextWidth(h, text, text.size()) > FieldWidth(w))) {
        MessageBeep(0);
        return;
    }
    w.title = text;
    e.seen = text;
    e.caret = e.anchor = from + with.size();
    Changed(h);
}

void MoveCaret(HWND h, Edit& e, std::size_t to, bool extend)
{
    e.caret = to;
    if (!extend) e.anchor = to;
    Changed(h);
}

void Key(HWND h, Window& w, Edit& e, WPARAM key)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const std::size_t from = std::min(e.caret, e.anchor), to = std::max(e.caret, e.anchor);
    const bool selection = from != to;
    switch (key) {
    case VK_LEFT:
        if (selection && !shift) MoveCaret(h, e, from, false);
        else MoveCaret(h, e, e.caret > 0 ? e.caret - 1 : 0, shift);
        break;
    case VK_RIGHT:
        if (selection && !shift) MoveCaret(h, e, to, false);
        else MoveCaret(h, e, std::min(e.caret + 1, w.title.size()), shift);
        break;
    case VK_HOME: MoveCaret(h, e, 0, shift); break;
    case VK_END: MoveCaret(h, e, w.title.size(), shift); break;
    case VK_DELETE:
        if (!selection && e.caret < w.title.size()) e.anchor = e.caret + 1;
        Replace(h, w, e, "");
        break;
    case VK_BACK:
        if (!selection && e.caret > 0) e.anchor = e.caret - 1;
        Replace(h, w, e, "");
        break;
    default: break;
    }
}

void Paint(HWND h)
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(h, &ps);
    Window* w = Win(h);
    if (w) {
        Edit& e = StateOf(*w);
        SelectWindowFont(h, dc);
        const RECT all{0, 0, ClientWidth(*w), ClientHeight(*w)};
        FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
        SIZE cell{0, 0};
        GetTextExtentPoint(dc, "X", 1, &cell);
        const int x0 = kMargin - e.scroll, y0 = (all.bottom - cell.cy) / 2;
        const std::string& text = w->title;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOut(dc, x0, y0, text.data(), static_cast<int>(text.size()));
        const bool focused = g_wm->focus == h;
        const std::size_t from = std::min(e.caret, e.anchor), to = std::max(e.caret, e.anchor);
        auto xOf = [&](std::size_t n) {
            SIZE s{0, 0};
            GetTextExtentPoint(dc, text.data(), static_cast<int>(n), &s);
            return x0 + s.cx;
        };
        if (focused && from != to) {
            const RECT band{xOf(from), y0, xOf(to), y0 + cell.cy};
            const HBRUSH highlight = CreateSolidBrush(kHighlight);
            FillRect(dc, &band, highlight);
            DeleteObject(highlight);
            SetTextColor(dc, RGB(255, 255, 255));
            TextOut(dc, band.left, y0, text.data() + from, static_cast<int>(to - from));
        }
        if (focused) {
            const int x = xOf(e.caret);
            const RECT caret{x, y0, x + 1, y0 + cell.cy};
            FillRect(dc, &caret, GetStockObject(BLACK_BRUSH));
        }
    }
    EndPaint(h, &ps);
}

}  // namespace

LRESULT EditProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Win(h);
    if (!w) return 0;
    if (LRESULT r = 0; FontMessage(h, message, wParam, lParam, &r)) return r;
    switch (message) {
    case WM_CREATE:
        ControlDataOf<Edit>(*w).seen = w->title;
        return 0;
    case WM_PAINT:
        Paint(h);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_SETTEXT: {
        Edit& e = StateOf(*w);
        const char* text = reinterpret_cast<const char*>(lParam);
        std::string t = text ? text : "";
        if (t.size() > e.limit) t.resize(e.limit);
        w->title = t;
        e.seen = t;
        e.anchor = 0;
        e.caret = t.size();
        e.scroll = 0;
        Changed(h);
        return TRUE;
    }
    case WM_GETTEXT: return DefWindowProc(h, message, wParam, lParam);
    case EM_SETSEL: {
        Edit& e = StateOf(*w);
        e.anchor = std::min<std::size_t>(LOWORD(static_cast<std::uintptr_t>(lParam)), w->title.size());
        e.caret = std::min<std::size_t>(HIWORD(static_cast<std::uintptr_t>(lParam)), w->title.size());
        Changed(h);
        return TRUE;
    }
    case EM_GETSEL: {
        const Edit& e = StateOf(*w);
        const std::size_t from = std::min(e.caret, e.anchor), to = std::max(e.caret, e.anchor);
        return MAKELPARAM(static_cast<WORD>(std::min<std::size_t>(from, 0xFFFF)), static_cast<WORD>(std::min<std::size_t>(to, 0xFFFF)));
    }
    case EM_LIMITTEXT:
        StateOf(*w).limit = wParam == 0 || wParam > kLargestLimit ? kLargestLimit : wParam;
        return 0;
    case WM_KEYDOWN:
        Key(h, *w, StateOf(*w), wParam);
        return 0;
    case WM_CHAR:
        if (wParam >= 0x20 && wParam <= 0xFF && wParam != 0x7F) Replace(h, *w, StateOf(*w), std::string(1, static_cast<char>(wParam)));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(h);
        if (!(w = Win(h))) return 0;
        Edit& e = StateOf(*w);
        const int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        MoveCaret(h, e, PositionAt(h, *w, e, x), GetKeyState(VK_SHIFT) < 0);
        e.tracking = true;
        SetCapture(h);
        return 0;
    }
    case WM_MOUSEMOVE: {
        Edit& e = StateOf(*w);
        if (!e.tracking) return 0;
        const int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        MoveCaret(h, e, PositionAt(h, *w, e, x), true);
        return 0;
    }
    case WM_LBUTTONUP:
        if (StateOf(*w).tracking) {
            StateOf(*w).tracking = false;
            if (g_wm->capture == h) ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDBLCLK: {
        Edit& e = StateOf(*w);
        e.anchor = 0;
        MoveCaret(h, e, w->title.size(), true);
        return 0;
    }
    default: return DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace qkt::detail
