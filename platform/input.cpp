// Input events of the back-end become messages: the mouse goes to the capture
// window or to the window under the pointer, the keyboard to the focus.
#include "platform/input.h"

#include <algorithm>
#include <cstdlib>

#include "platform/controls_internal.h"
#include "platform/geometry.h"
#include "platform/iconic.h"
#include "platform/menu_internal.h"
#include "platform/message_pump.h"
#include "platform/nonclient.h"
#include "platform/resources_access.h"
#include "platform/screen.h"

namespace qkt::detail {

// Turns back-end events into messages for windows, or acts on them at once when they concern
// frames, icons or the window manager. TakeInput works on the event at the head of a queue in
// g_input, handles keys and closing itself, and passes mouse events to TakeMouse and window
// changes to WindowEvent or FollowFocus. An event stays at the head until Pop, so a caller that
// peeks, or whose filter refuses the message, meets the same event next time. Drags, held buttons
// and the last press live in g_input between events. Again means that work was done but no message
// is given.
Area<Input> g_input;

namespace {

// Button bits in the form a mouse message's wParam has, so g_input->buttons can be sent as it is.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
// Bit 29 of a key message's lParam, set while Alt is held; keyData is passed on as that lParam.
constexpr std::uint32_t kAltHeld = 1u << 29;

// Keeps the low 16 bits, so a negative client coordinate survives packing: -1 becomes 0xFFFF,
// which reads back as -1 when taken as signed.
WORD Word(int v) { return static_cast<WORD>(v & 0xFFFF); }

// Moves the head alone; the used events stay in the vector until TakeInput finds the head at its
// end and clears it.
void Pop() { ++g_input->eventsHead; }

// The time is that of making the message, so one peeked at and made again later carries a later
// time.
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
    // The list is rebuilt from back to front, hence the reverse walk, which meets the frontmost
    // window first.
    TopLevelsBackToFront(g_screen->zorder);
    for (auto it = g_screen->zorder.rbegin(); it != g_screen->zorder.rend(); ++it) {
        Window* w = Win(*it);
        if (!w || !(w->style & WS_VISIBLE) || !Contains(RECT{w->x, w->y, w->x + w->w, w->y + w->h}, pt.x, pt.y))
            continue;
        // A disabled top-level window still hides what is behind it: the search ends here instead
        // of letting the click through.
        if (w->style & WS_DISABLED) return 0;
        const POINT o = ScreenClientOrigin(*it);
        if (!Contains(RECT{o.x, o.y, o.x + ClientWidth(*w), o.y + ClientHeight(*w)}, pt.x, pt.y)) {
            *nonClient = true;
            return *it;
        }
        HWND cur = *it;
        // Goes one level down each round, until no child holds the point. Child positions count
        // from the parent's client origin: with the origin at (100, 50), a 30 by 15 child at (10,
        // 20) is tested as (110, 70) to (140, 85).
        for (;;) {
            Window* cw = Win(cur);
            const POINT co = ScreenClientOrigin(cur);
            HWND next = 0;
            for (auto k = cw->children.rbegin(); k != cw->children.rend(); ++k) {
                Window* c = Win(*k);
                // Unlike a disabled top-level window, a disabled child is passed over, so a
                // sibling under it or the parent gets the mouse.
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

// Works out the buttons without storing them, since a peeked event must leave the state alone; the
// callers store the result when they pop. With left held (1), right down gives 3, and left up
// after that gives 2.
unsigned ButtonsAfter(const InputEvent& ev)
{
    unsigned b = g_input->buttons;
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

// Both presses must hit the same window, whose class asks for double clicks, within the time limit
// and within the slop on each axis. TakeMouse records the first press.
bool IsDoubleClick(HWND target, POINT pt)
{
    Window* w = Win(target);
    return w && (w->classStyle & CS_DBLCLKS) && g_input->lastDownWnd == target &&
           Now() - g_input->lastDownTime <= kDoubleClickMs && std::abs(pt.x - g_input->lastDownPt.x) <= kDoubleClickSlop &&
           std::abs(pt.y - g_input->lastDownPt.y) <= kDoubleClickSlop;
}

// The frame and the caption: a press on the control-menu box opens the
// system menu, one on the minimize button holds it down, a drag by the
// caption moves the window; a right click on the caption opens the menu too.
void NonClientMouse(HWND top, const InputEvent& ev, POINT pt)
{
    Window* w = Win(top);
    if (!w) return;
    const int hit = NonClientHit(top, pt);
    SendMessage(top, MouseMessage(ev.type) - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit),
                MAKELPARAM(Word(pt.x), Word(pt.y)));
    if (!(w = Win(top))) return;
    SendMessage(top, WM_SETCURSOR, top, MAKELPARAM(static_cast<WORD>(hit), Word(static_cast<int>(MouseMessage(ev.type)))));
    if (!(w = Win(top))) return;
    if (ev.type == InputEvent::LButtonDown) {
        Activate(top);
        switch (hit) {
        case HTSYSMENU: TrackSystemMenu(top, SystemMenuBox(top), false, SC_CLOSE); break;
        case HTREDUCE:
            g_input->pressWnd = top;
            g_input->pressInside = true;
            PaintNonClient(top);
            break;
        case HTCAPTION:
            g_input->dragWnd = top;
            g_input->dragGrab = POINT{pt.x - w->x, pt.y - w->y};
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
    const HWND top = g_input->pressWnd;
    const bool inside = NonClientHit(top, pt) == HTREDUCE;
    if (ev.type == InputEvent::LButtonUp) {
        // Cleared before the repaint, so that the frame is painted with no button held.
        g_input->pressWnd = 0;
        g_input->pressInside = false;
        PaintNonClient(top);
        // Letting go elsewhere cancels the press. The command is posted, so it comes through the
        // message queue rather than running inside this call.
        if (inside) PostMessage(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (inside != g_input->pressInside) {
        g_input->pressInside = inside;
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

// A caption drag comes first, then a held minimize button, then the capture window, and last the
// window under the pointer. The first two use up the event whatever the filter and remove say.
InputResult TakeMouse(const InputEvent& ev, MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    const POINT pt{ev.x, ev.y};
    const unsigned buttons = ButtonsAfter(ev);
    // Win also tests that the window still exists; a drag whose window is gone no longer holds the
    // mouse.
    if (Win(g_input->dragWnd)) {
        Pop();
        MovePointer(pt);
        g_input->buttons = buttons;
        Window* w = Win(g_input->dragWnd);
        if (ev.type == InputEvent::MouseMove)
            MoveWindow(g_input->dragWnd, pt.x - g_input->dragGrab.x, pt.y - g_input->dragGrab.y, w->w, w->h, TRUE);
        if (ev.type == InputEvent::LButtonUp) g_input->dragWnd = 0;
        return InputResult::Again;
    }
    if (Win(g_input->pressWnd)) {
        Pop();
        MovePointer(pt);
        g_input->buttons = buttons;
        PressedButtonMouse(ev, pt);
        return InputResult::Again;
    }
    bool nonClient = false;
    const bool captured = Win(g_wm->capture) != nullptr;
    // With capture there is no hit test, so nonClient stays false and the window gets client
    // messages even for points outside it, with coordinates that may be negative.
    const HWND target = captured ? g_wm->capture : WindowFromPoint(pt, &nonClient);
    // Frames, icons and the bare screen are dealt with here and give no message, even if the
    // caller is only peeking.
    if (!target || nonClient) {
        Pop();
        MovePointer(pt);
        g_input->buttons = buttons;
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
    // The event stays at the head and holds back those behind it until a call whose filter accepts
    // it.
    if (!MatchesFilter(target, message, filter, filterMin, filterMax)) return InputResult::None;
    // A peek ends before any state changes, so the next call makes the same message again.
    if (!remove) return InputResult::Message;
    Pop();
    MovePointer(pt);
    g_input->buttons = buttons;
    if (message == WM_LBUTTONDOWN) {
        g_input->lastDownWnd = target;
        g_input->lastDownTime = Now();
        g_input->lastDownPt = pt;
    } else if (doubleClick) {
        // Forgets the press, so a quick third one counts as the first of a new pair and not as
        // another double click.
        g_input->lastDownWnd = 0;
    }
    // Activation comes before the message is returned, so the window is activated before it
    // handles the press.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN) {
        const HWND top = TopLevelOf(target);
        if (top != g_wm->active) Activate(top);
    }
    if (!captured) SendMessage(target, WM_SETCURSOR, target, MAKELPARAM(HTCLIENT, Word(static_cast<int>(message))));
    // Activation and WM_SETCURSOR can run program code that destroys the target; its message is
    // then dropped.
    return Win(target) ? InputResult::Message : InputResult::Again;
}

// h is owned by owner, or by a window that owner owns.
bool OwnedBy(HWND owner, HWND h)
{
    // Climbs the chain of owners from h. If A owns B and B owns C, OwnedBy(A, C) is true; a window
    // does not count as owned by itself.
    for (const Window* w = Win(h); w && w->owner; w = Win(w->owner))
        if (w->owner == owner) return true;
    return false;
}

// The window manager gave an OS window the focus. A window that a modal
// box keeps disabled hands it to the box.
void FollowFocus(HWND h)
{
    g_wm->focusElsewhere = false;
    Window* w = Win(h);
    if (!w || w->parent || !IsWindowVisible(h)) return;
    HWND target = h;
    // Looks from the front for the first visible, enabled window that h owns, directly or through
    // others. If there is none, the active window stays as it is.
    if (w->style & WS_DISABLED) {
        target = 0;
        TopLevelsBackToFront(g_screen->zorder);
        for (auto it = g_screen->zorder.rbegin(); it != g_screen->zorder.rend() && !target; ++it) {
            const Window* o = Win(*it);
            if (o && o->owner && OwnedBy(h, *it) && IsWindowVisible(*it) && !(o->style & WS_DISABLED) &&
                !o->noActivate)
                target = *it;
        }
        if (!target) return;
    }
    if (target != g_wm->active) Activate(target);
    // Runs even when the target was already active, because focusElsewhere has just changed.
    PaintNonClientIfStale(target);
}

// What the window manager did to an OS window, as the platform's own
// messages: moves, iconify and restore, close.
void WindowEvent(const InputEvent& ev)
{
    const HWND h = ev.window;
    Window* w = Win(h);
    if (!w || w->parent) return;
    switch (ev.type) {
    case InputEvent::WindowMoved:
        if (IsWindowVisible(h) && g_input->dragWnd != h && (ev.x != w->x || ev.y != w->y))
            MoveWindow(h, ev.x, ev.y, w->w, w->h, TRUE);
        break;
    case InputEvent::WindowMinimized:
        if (IsWindowVisible(h) && (w->style & WS_MINIMIZEBOX)) PostMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case InputEvent::WindowRestored:
        if (w->style & WS_MINIMIZE) PostMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
    case InputEvent::WindowClose:
        if ((w->style & WS_SYSMENU) && !(w->style & WS_DISABLED)) PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case InputEvent::WindowLost:
        // Closed as its own close would: a menu cancelled, a dialog as by
        // Escape, a box as by its close, a window with a system menu by it.
        if (w->noActivate)
            PostMessage(h, WM_CANCELMODE, 0, 0);
        else if (w->dlgProc)
            PostMessage(h, WM_COMMAND, IDCANCEL, 0);
        else if ((w->style & WS_SYSMENU) && !(w->style & WS_DISABLED))
            PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            PostMessage(h, WM_CLOSE, 0, 0);
        break;
    default: break;
    }
}

// Falls back from the focus to the active window if visible, then to the frontmost top-level
// window. The caller must still allow for 0.
HWND KeyTarget()
{
    if (Win(g_wm->focus)) return g_wm->focus;
    if (Win(g_wm->active) && IsWindowVisible(g_wm->active)) return g_wm->active;
    return FrontmostTopLevel();
}

}  // namespace

InputResult TakeInput(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove, std::uint64_t now)
{
    if (g_input->eventsHead == g_input->events.size()) {
        g_input->events.clear();
        g_input->eventsHead = 0;
        if (RunPostedTask()) return InputResult::Again;
        InputEvent ev;
        if (!g_session->backend || !g_session->backend->next_event(ev, now))
            return RunPostedTask() ? InputResult::Again : InputResult::None;
        g_input->events.push_back(ev);
    }
    // A copy: what runs below may take further events.
    const InputEvent ev = g_input->events[g_input->eventsHead];
    switch (ev.type) {
    case InputEvent::PointerLeft:
        Pop();
        PointerGone();
        return InputResult::Again;
    case InputEvent::WindowFocused:
        Pop();
        FollowFocus(ev.window);
        return InputResult::Again;
    case InputEvent::FocusLeft:
        Pop();
        g_wm->focusElsewhere = true;
        PaintNonClientIfStale(g_wm->active);
        return InputResult::Again;
    case InputEvent::WindowLost:
    case InputEvent::WindowClose:
        if (ev.window != ApplicationWindow()) {
            Pop();
            WindowEvent(ev);
            return InputResult::Again;
        }
        [[fallthrough]];  // closing the main window ends the program, as closing the single window does
    case InputEvent::Quit: {
        // Closing the OS window closes the application's first window of its
        // own, not a box that it owns.
        const HWND target = ApplicationWindow();
        if (!target) {
            Pop();
            return InputResult::Again;
        }
        *msg = Make(target, WM_CLOSE, 0, 0, g_input->cursor);
        if (!MatchesFilter(target, WM_CLOSE, filter, filterMin, filterMax)) return InputResult::None;
        if (remove) Pop();
        return InputResult::Message;
    }
    case InputEvent::SessionEnd: {
        g_session->ending = true;
        const HWND target = ApplicationWindow();
        if (!target) {
            // Nothing to close (a refused start's box): the loops end.
            Pop();
            PostQuitMessage(0);
            return InputResult::Again;
        }
        *msg = Make(target, WM_ENDSESSION, TRUE, 0, g_input->cursor);
        if (!MatchesFilter(target, WM_ENDSESSION, filter, filterMin, filterMax)) return InputResult::None;
        if (remove) Pop();
        return InputResult::Message;
    }
    case InputEvent::KeyDown:
    case InputEvent::KeyUp:
    case InputEvent::Char: {
        if (ev.type == InputEvent::Char && g_input->swallowChar && ev.key == g_input->swallowChar) {
            // Its key was already taken by a dialog.
            Pop();
            g_input->swallowChar = 0;
            return InputResult::Again;
        }
        const HWND target = KeyTarget();
        if (!target || (ev.type == InputEvent::Char && g_input->keyDownWnd && g_input->keyDownWnd != target)) {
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
                    g_input->swallowChar = ' ';
                    TrackSystemMenu(top, SystemMenuBox(top), true, 0);
                }
                return InputResult::Again;
            }
        }
        const UINT message = ev.type == InputEvent::KeyDown ? WM_KEYDOWN : ev.type == InputEvent::KeyUp ? WM_KEYUP : WM_CHAR;
        *msg = Make(target, message, ev.key, static_cast<LPARAM>(ev.keyData), g_input->cursor);
        if (!MatchesFilter(target, message, filter, filterMin, filterMax)) return InputResult::None;
        if (remove) {
            Pop();
            if (ev.type != InputEvent::KeyUp) g_input->swallowChar = 0;
            if (ev.type == InputEvent::KeyDown) {
                g_input->keyDownWnd = target;
                g_input->keyDownKey = ev.key;
            } else if (ev.type == InputEvent::KeyUp && ev.key == g_input->keyDownKey) {
                g_input->keyDownWnd = 0;
            }
            TrackKeyState(*msg);
        }
        return InputResult::Message;
    }
    case InputEvent::WindowMoved:
    case InputEvent::WindowMinimized:
    case InputEvent::WindowRestored:
        Pop();
        WindowEvent(ev);
        return InputResult::Again;
    case InputEvent::MouseWheel: {
        // To the window under the pointer, as the pointer's other messages.
        bool nonClient = false;
        const POINT pt{ev.x, ev.y};
        HWND target = WindowFromPoint(pt, &nonClient);
        if (!target) target = KeyTarget();
        if (!target || !IsWindowEnabled(TopLevelOf(target))) {
            Pop();
            return InputResult::Again;
        }
        const int turn = std::clamp(ev.wheel, -32767 / WHEEL_DELTA, 32767 / WHEEL_DELTA) * WHEEL_DELTA;
        *msg = Make(target, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(turn)) << 16,
                    MAKELPARAM(Word(pt.x), Word(pt.y)), pt);
        if (!MatchesFilter(target, WM_MOUSEWHEEL, filter, filterMin, filterMax)) return InputResult::None;
        if (remove) Pop();
        return InputResult::Message;
    }
    default:
        return TakeMouse(ev, msg, filter, filterMin, filterMax, remove);
    }
}

}  // namespace qkt::detail
