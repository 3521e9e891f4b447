// Input events of the back-end become messages: the mouse goes to the capture
// window or to the window under the pointer, the keyboard to the focus.
#include <cstdlib>

#include "platform/controls_internal.h"

namespace qkt::detail {

namespace {

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr std::uint32_t kAltHeld = 1u << 29;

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

// The frame and the caption: a press on the control-menu box opens the
// system menu, one on the minimize button holds it down, a drag by the
// caption moves the window; a right click on the caption opens the menu too.
void NonClientMouse(HWND top, const InputEvent& ev, POINT pt)
{
    Window* w = Win(top);
    if (!w) return;
    const int hit = NonClientHit(top, pt);
    SendMessage(top, WM_SETCURSOR, top, MAKELPARAM(static_cast<WORD>(hit), Word(static_cast<int>(MouseMessage(ev.type)))));
    if (!(w = Win(top))) return;
    if (ev.type == InputEvent::LButtonDown) {
        Activate(top);
        switch (hit) {
        case HTSYSMENU: TrackSystemMenu(top, SystemMenuBox(top), false, SC_CLOSE); break;
        case HTREDUCE:
            g.pressWnd = top;
            g.pressInside = true;
            PaintNonClient(top);
            break;
        case HTCAPTION:
            g.dragWnd = top;
            g.dragGrab = POINT{pt.x - w->x, pt.y - w->y};
            break;
        default: break;
        }
    } else if (ev.type == InputEvent::RButtonDown && (hit == HTCAPTION || hit == HTSYSMENU)) {
        Activate(top);
        TrackSystemMenu(top, SystemMenuBox(top), false, 0);
    }
}

// The minimize button held down: pressed while the pointer is on it, the
// command when it is let go there.
void PressedButtonMouse(const InputEvent& ev, POINT pt)
{
    const HWND top = g.pressWnd;
    const bool inside = NonClientHit(top, pt) == HTREDUCE;
    if (ev.type == InputEvent::LButtonUp) {
        g.pressWnd = 0;
        g.pressInside = false;
        PaintNonClient(top);
        if (inside) PostMessage(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (inside != g.pressInside) {
        g.pressInside = inside;
        PaintNonClient(top);
    }
}

// The icon of a minimized window: a click opens its system menu, a double
// click restores it.
void IconMouse(HWND h, const InputEvent& ev)
{
    SetCursor(kArrowCursor);
    if (ev.type == InputEvent::LButtonDown) TrackSystemMenu(h, IconRect(h), false, SC_RESTORE);
    if (ev.type == InputEvent::RButtonDown) TrackSystemMenu(h, IconRect(h), false, 0);
}

InputResult TakeMouse(const InputEvent& ev, MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    const POINT pt{ev.x, ev.y};
    const unsigned buttons = ButtonsAfter(ev);
    if (Win(g.dragWnd)) {
        Pop();
        MovePointer(pt);
        g.buttons = buttons;
        Window* w = Win(g.dragWnd);
        if (ev.type == InputEvent::MouseMove)
            MoveWindow(g.dragWnd, pt.x - g.dragGrab.x, pt.y - g.dragGrab.y, w->w, w->h, TRUE);
        if (ev.type == InputEvent::LButtonUp) g.dragWnd = 0;
        return InputResult::Again;
    }
    if (Win(g.pressWnd)) {
        Pop();
        MovePointer(pt);
        g.buttons = buttons;
        PressedButtonMouse(ev, pt);
        return InputResult::Again;
    }
    bool nonClient = false;
    const bool captured = Win(g.capture) != nullptr;
    const HWND target = captured ? g.capture : WindowFromPoint(pt, &nonClient);
    if (!target || nonClient) {
        Pop();
        MovePointer(pt);
        g.buttons = buttons;
        if (target)
            NonClientMouse(target, ev, pt);
        else if (const HWND icon = IconAt(pt))
            IconMouse(icon, ev);
        else
            SetCursor(kArrowCursor);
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
    MovePointer(pt);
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
        if (RunPostedTask()) return InputResult::Again;
        InputEvent ev;
        if (!g.backend || !g.backend->next_event(ev, g.backend->now_ms()))
            return RunPostedTask() ? InputResult::Again : InputResult::None;
        g.input.push_back(ev);
    }
    // A copy: what runs below may take further events.
    const InputEvent ev = g.input[g.inputHead];
    switch (ev.type) {
    case InputEvent::PointerLeft:
        Pop();
        PointerGone();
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
        if (!target || (ev.type == InputEvent::Char && g.keyDownWnd && g.keyDownWnd != target)) {
            Pop();
            return InputResult::Again;
        }
        if (ev.type == InputEvent::KeyDown && (ev.keyData & kAltHeld) && (ev.key == VK_SPACE || ev.key == VK_F4)) {
            // Alt+Space opens the system menu, Alt+F4 closes: the frame's keys.
            const HWND top = TopLevelOf(target);
            Window* t = Win(top);
            if (t && (t->style & WS_SYSMENU) && !(t->style & WS_DISABLED)) {
                Pop();
                if (ev.key == VK_F4) {
                    PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
                } else {
                    g.swallowChar = ' ';
                    TrackSystemMenu(top, SystemMenuBox(top), true, 0);
                }
                return InputResult::Again;
            }
        }
        const UINT message = ev.type == InputEvent::KeyDown ? WM_KEYDOWN : ev.type == InputEvent::KeyUp ? WM_KEYUP : WM_CHAR;
        *msg = Make(target, message, ev.key, static_cast<LPARAM>(ev.keyData), g.cursor);
        if (!MatchesFilter(target, message, filter, filterMin, filterMax)) return InputResult::None;
        if (remove) {
            Pop();
            if (ev.type != InputEvent::KeyUp) g.swallowChar = 0;
            if (ev.type == InputEvent::KeyDown) {
                g.keyDownWnd = target;
                g.keyDownKey = ev.key;
            } else if (ev.type == InputEvent::KeyUp && ev.key == g.keyDownKey) {
                g.keyDownWnd = 0;
            }
            TrackKeyState(*msg);
        }
        return InputResult::Message;
    }
    default:
        return TakeMouse(ev, msg, filter, filterMin, filterMax, remove);
    }
}

}  // namespace qkt::detail
