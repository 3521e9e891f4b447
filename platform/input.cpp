// Input events of the back-end become messages: the mouse goes to the capture
// window or to the window under the pointer, the keyboard to the focus.
#include <cstdlib>

#include "platform/platform_state.h"

namespace qkt::detail {

namespace {

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr std::uint64_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;
constexpr int kCaptionTop = 1, kCaptionBottom = 20;

WORD Word(int v) { return static_cast<WORD>(v & 0xFFFF); }

void Pop() { ++g.inputHead; }

MSG Make(HWND h, UINT message, WPARAM wParam, LPARAM lParam, POINT pt)
{
    return MSG{h, message, wParam, lParam, static_cast<DWORD>(Now()), pt};
}

// The deepest visible, enabled window under a screen point; nonClient when the
// point is on the frame or caption of a top-level window. 0 when the window
// there is disabled or there is none.
HWND WindowFromPoint(POINT pt, bool* nonClient)
{
    *nonClient = false;
    TopLevelsBackToFront(g.zorder);
    for (auto it = g.zorder.rbegin(); it != g.zorder.rend(); ++it) {
        Window* w = Win(*it);
        if (!w || !(w->style & WS_VISIBLE) || !Contains(RECT{w->x, w->y, w->x + w->w, w->y + w->h}, pt.x, pt.y))
            continue;
        if (w->style & WS_DISABLED) return 0;
        const POINT o = ScreenClientOrigin(*it);
        if (!Contains(RECT{o.x, o.y, o.x + ClientWidth(*w), o.y + ClientHeight(*w)}, pt.x, pt.y)) {
            *nonClient = true;
            return *it;
        }
        HWND cur = *it;
        for (;;) {
            Window* cw = Win(cur);
            const POINT co = ScreenClientOrigin(cur);
            HWND next = 0;
            for (auto k = cw->children.rbegin(); k != cw->children.rend(); ++k) {
                Window* c = Win(*k);
                if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
                if (Contains(RECT{co.x + c->x, co.y + c->y, co.x + c->x + c->w, co.y + c->y + c->h}, pt.x, pt.y)) {
                    next = *k;
                    break;
                }
            }
            if (!next) return cur;
            cur = next;
        }
    }
    return 0;
}

bool InCaption(const Window& w, POINT pt)
{
    return (w.style & WS_CAPTION) == WS_CAPTION && pt.y >= w.y + kCaptionTop && pt.y < w.y + kCaptionBottom &&
           pt.x >= w.x + 1 && pt.x < w.x + w.w - 1;
}

unsigned ButtonsAfter(const InputEvent& ev)
{
    unsigned b = g.buttons;
    switch (ev.type) {
    case InputEvent::LButtonDown: b |= MK_LBUTTON; break;
    case InputEvent::LButtonUp: b &= ~MK_LBUTTON; break;
    case InputEvent::RButtonDown: b |= MK_RBUTTON; break;
    case InputEvent::RButtonUp: b &= ~MK_RBUTTON; break;
    default: break;
    }
    return b;
}

UINT MouseMessage(InputEvent::Type type)
{
    switch (type) {
    case InputEvent::LButtonDown: return WM_LBUTTONDOWN;
    case InputEvent::LButtonUp: return WM_LBUTTONUP;
    case InputEvent::RButtonDown: return WM_RBUTTONDOWN;
    case InputEvent::RButtonUp: return WM_RBUTTONUP;
    default: return WM_MOUSEMOVE;
    }
}

bool IsDoubleClick(HWND target, POINT pt)
{
    Window* w = Win(target);
    return w && (w->classStyle & CS_DBLCLKS) && g.lastDownWnd == target &&
           Now() - g.lastDownTime <= kDoubleClickMs && std::abs(pt.x - g.lastDownPt.x) <= kDoubleClickSlop &&
           std::abs(pt.y - g.lastDownPt.y) <= kDoubleClickSlop;
}

// The frame and the caption: a drag by the caption moves the window.
void NonClientMouse(HWND top, const InputEvent& ev, POINT pt)
{
    Window* w = Win(top);
    if (!w || ev.type != InputEvent::LButtonDown) return;
    Activate(top);
    if (InCaption(*w, pt)) {
        g.dragWnd = top;
        g.dragGrab = POINT{pt.x - w->x, pt.y - w->y};
    }
}

InputResult TakeMouse(const InputEvent& ev, MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    const POINT pt{ev.x, ev.y};
    const unsigned buttons = ButtonsAfter(ev);
    if (Win(g.dragWnd)) {
        Pop();
        g.cursor = pt;
        g.buttons = buttons;
        Window* w = Win(g.dragWnd);
        if (ev.type == InputEvent::MouseMove)
            MoveWindow(g.dragWnd, pt.x - g.dragGrab.x, pt.y - g.dragGrab.y, w->w, w->h, TRUE);
        if (ev.type == InputEvent::LButtonUp) g.dragWnd = 0;
        return InputResult::Again;
    }
    bool nonClient = false;
    const bool captured = Win(g.capture) != nullptr;
    const HWND target = captured ? g.capture : WindowFromPoint(pt, &nonClient);
    if (!target || nonClient) {
        Pop();
        g.cursor = pt;
        g.buttons = buttons;
        if (target) NonClientMouse(target, ev, pt);
        return InputResult::Again;
    }
    UINT message = MouseMessage(ev.type);
    const bool doubleClick = message == WM_LBUTTONDOWN && IsDoubleClick(target, pt);
    if (doubleClick) message = WM_LBUTTONDBLCLK;
    const POINT o = ScreenClientOrigin(target);
    *msg = Make(target, message, buttons, MAKELPARAM(Word(pt.x - o.x), Word(pt.y - o.y)), pt);
    if (!MatchesFilter(target, message, filter, filterMin, filterMax)) return InputResult::None;
    if (!remove) return InputResult::Message;
    Pop();
    g.cursor = pt;
    g.buttons = buttons;
    if (message == WM_LBUTTONDOWN) {
        g.lastDownWnd = target;
        g.lastDownTime = Now();
        g.lastDownPt = pt;
    } else if (doubleClick) {
        g.lastDownWnd = 0;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN) {
        const HWND top = TopLevelOf(target);
        if (top != g.active) Activate(top);
    }
    if (!captured) SendMessage(target, WM_SETCURSOR, target, MAKELPARAM(HTCLIENT, Word(static_cast<int>(message))));
    return Win(target) ? InputResult::Message : InputResult::Again;
}

HWND KeyTarget()
{
    if (Win(g.focus)) return g.focus;
    if (Win(g.active) && IsWindowVisible(g.active)) return g.active;
    return FrontmostTopLevel();
}

}  // namespace

InputResult TakeInput(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    if (g.inputHead == g.input.size()) {
        g.input.clear();
        g.inputHead = 0;
        InputEvent ev;
        if (!g.backend || !g.backend->next_event(ev, g.backend->now_ms())) return InputResult::None;
        g.input.push_back(ev);
    }
    // A copy: what runs below may take further events.
    const InputEvent ev = g.input[g.inputHead];
    switch (ev.type) {
    case InputEvent::Task:
        Pop();
        if (g.backend) g.backend->run_task(ev.task);
        return InputResult::Again;
    case InputEvent::Quit: {
        // Closing the OS window closes the application's first window of its
        // own, not a box that it owns.
        HWND target = 0;
        for (HWND t : g.topLevels) {
            if (const Window* w = Win(t); w && !Win(w->owner)) {
                target = t;
                break;
            }
        }
        if (!target) {
            Pop();
            return InputResult::Again;
        }
        *msg = Make(target, WM_CLOSE, 0, 0, g.cursor);
        if (!MatchesFilter(target, WM_CLOSE, filter, filterMin, filterMax)) return InputResult::None;
        if (remove) Pop();
        return InputResult::Message;
    }
    case InputEvent::KeyDown:
    case InputEvent::KeyUp:
    case InputEvent::Char: {
        if (ev.type == InputEvent::Char && g.swallowChar && ev.key == g.swallowChar) {
            // Its key was already taken by a dialog.
            Pop();
            g.swallowChar = 0;
            return InputResult::Again;
        }
        const HWND target = KeyTarget();
        if (!target) {
            Pop();
            return InputResult::Again;
        }
        const UINT message = ev.type == InputEvent::KeyDown ? WM_KEYDOWN : ev.type == InputEvent::KeyUp ? WM_KEYUP : WM_CHAR;
        *msg = Make(target, message, ev.key, static_cast<LPARAM>(ev.keyData), g.cursor);
        if (!MatchesFilter(target, message, filter, filterMin, filterMax)) return InputResult::None;
        if (remove) {
            Pop();
            if (ev.type != InputEvent::KeyUp) g.swallowChar = 0;
        }
        return InputResult::Message;
    }
    default:
        return TakeMouse(ev, msg, filter, filterMin, filterMax, remove);
    }
}

}  // namespace qkt::detail
