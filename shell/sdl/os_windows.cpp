#include "shell/sdl/os_windows.h"

#include <SDL_syswm.h>

#include <algorithm>

#include "platform/screen_views.h"
#include "shell/sdl/key_translation.h"
#include "shell/sdl/scaled_blit.h"

namespace qkt::sdl {

namespace {

// Moves of ours echo back from the window system; until then (or this long)
// a place that is not the one asked for is an earlier echo, not the window
// manager's own move.
constexpr std::uint64_t kMoveEchoMs = 500;
constexpr int kMaxWindows = 64;
// How often a window kept for a button's release asks the X server whether
// the button is up: an ask is a round trip.
constexpr std::uint64_t kLeavingAskMs = 50;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

RECT Whole(const RECT& r) { return RECT{0, 0, r.right - r.left, r.bottom - r.top}; }

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string TitleOf(HWND hwnd)
{
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

bool X11Of(SDL_Window* window, Display** display, ::Window* xwindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

// Restacks without asking for the focus (SDL_RaiseWindow asks for both).
void RaiseOnly(SDL_Window* window)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Of(window, &display, &xwindow)) return;
    XRaiseWindow(display, xwindow);
    XFlush(display);
}

}  // namespace

OsWindows::~OsWindows()
{
    close_all();
}

void OsWindows::set_geometry(int scale, int originX, int originY)
{
    scale_ = std::max(scale, 1);
    originX_ = originX;
    originY_ = originY;
}

OsWindows::Shown* OsWindows::find(HWND hwnd)
{
    for (Shown& s : shown_)
        if (s.hwnd == hwnd) return &s;
    return nullptr;
}

const OsWindows::Shown* OsWindows::find_id(Uint32 id) const
{
    for (const Shown& s : shown_)
        if (s.id == id) return &s;
    return nullptr;
}

bool OsWindows::create(Shown& s, const RECT& rect, Uint32 flags)
{
    s.rect = rect;
    s.asked = POINT{originX_ + rect.left * scale_, originY_ + rect.top * scale_};
    s.askedUntil = SDL_GetTicks64() + kMoveEchoMs;
    s.window = SDL_CreateWindow(Latin1ToUtf8(s.title.c_str()).c_str(), s.asked.x, s.asked.y,
                                std::max(1, static_cast<int>(rect.right - rect.left)) * scale_,
                                std::max(1, static_cast<int>(rect.bottom - rect.top)) * scale_,
                                SDL_WINDOW_BORDERLESS | flags);
    if (!s.window) return false;
    s.id = SDL_GetWindowID(s.window);
    return true;
}

void OsWindows::open_main_early(const RECT& rect)
{
    if (early_.window) return;
    if (!create(early_, rect, 0)) early_ = Shown{};
}

OsWindows::Shown* OsWindows::make(HWND hwnd)
{
    TopLevelInfo info;
    if (!platform_top_level_info(hwnd, &info)) return nullptr;
    if (info.application && early_.window) {
        early_.hwnd = hwnd;
        shown_.push_back(early_);
        early_ = Shown{};
        // Now that it has its window, what happened to it meanwhile counts.
        for (const SDL_WindowEvent& e : early_events_) {
            SDL_Event again{};
            again.window = e;
            SDL_PushEvent(&again);
        }
        early_events_.clear();
        return &shown_.back();
    }
    Uint32 flags = SDL_WINDOW_HIDDEN;
    // Menus and the magnifier take no focus and have no taskbar entry; boxes
    // belong to their owner's entry.
    if (info.popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    else if (info.owner)
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    Shown s;
    s.hwnd = hwnd;
    s.popup = info.popup;
    s.title = TitleOf(hwnd);
    if (!create(s, info.rect, flags)) return nullptr;
    // Transient for its owner: the window manager keeps it above and moves
    // it to the front with it. Said before the window is mapped.
    if (!info.popup && info.owner)
        if (const Shown* owner = find(info.owner)) SDL_SetWindowModalFor(s.window, owner->window);
    SDL_ShowWindow(s.window);
    shown_.push_back(s);
    // Mapped on top of all: the stacking is made anew (a window made again,
    // after another program destroyed it, may belong below a box).
    order_.clear();
    return &shown_.back();
}

void OsWindows::drop_early()
{
    if (early_.window) SDL_DestroyWindow(early_.window);
    early_ = Shown{};
    early_events_.clear();
}

bool TakeDestroyNotify(SDL_Window* window, unsigned long xid)
{
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Of(window, &display, &xwindow) || xwindow != xid) return false;
    // SDL hides a window before it destroys it, and waits for the window
    // system to say it is unmapped: it is said here, ahead.
    XEvent unmapped{};
    unmapped.type = UnmapNotify;
    unmapped.xunmap.display = display;
    unmapped.xunmap.event = xwindow;
    unmapped.xunmap.window = xwindow;
    XPutBackEvent(display, &unmapped);
    return true;
}

void OsWindows::lost(unsigned long xid, std::vector<InputEvent>& out)
{
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (!TakeDestroyNotify(shown_[i].window, xid)) continue;
        InputEvent ev;
        // Its unmapping came first, and SDL may have taken it for a minimize:
        // undone first, as the window stays, then closed as its close would.
        ev.window = shown_[i].hwnd;
        ev.type = InputEvent::WindowRestored;
        out.push_back(ev);
        ev.type = InputEvent::WindowLost;
        out.push_back(ev);
        drop(i);
        lost_ = stale_ = true;
        return;
    }
}

void OsWindows::drop(std::size_t index)
{
    // A box that goes at the press of a button (the notice, the about box)
    // is pressed on: the window system grabbed the pointer for it, so the
    // release goes to it. Were it gone, the release would go to a window SDL
    // no longer knows; SDL would think the button still held and ignore the
    // next press. So it stays until SDL has seen the release.
    if (SDL_GetMouseState(nullptr, nullptr) != 0)
        leaving_.push_back(shown_[index].window);
    else
        SDL_DestroyWindow(shown_[index].window);
    if (active_ == shown_[index].hwnd) active_ = 0;
    // It may have had the keyboard.
    refocus_ = true;
    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::uint64_t OsWindows::settle_leaving(std::uint64_t now)
{
    if (leaving_.empty()) return kForever;
    const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    if (held == 0) {
        for (SDL_Window* w : leaving_) SDL_DestroyWindow(w);
        leaving_.clear();
        return kForever;
    }
    if (now < nextServerAsk_) return nextServerAsk_;
    nextServerAsk_ = now + kLeavingAskMs;
    // A window manager may take the grab away (under openbox the release
    // came to no window of ours). Released by the server's account: SDL is
    // told so through the window the press went to.
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Of(leaving_.back(), &display, &xwindow)) return nextServerAsk_;
    ::Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display, xwindow, &root, &child, &rx, &ry, &wx, &wy, &mask)) return nextServerAsk_;
    constexpr struct {
        Uint32 sdl;
        unsigned x11Mask, x11Button;
    } kButtons[] = {{SDL_BUTTON_LMASK, Button1Mask, Button1},
                    {SDL_BUTTON_MMASK, Button2Mask, Button2},
                    {SDL_BUTTON_RMASK, Button3Mask, Button3}};
    for (const auto& b : kButtons) {
        if (!(held & b.sdl) || (mask & b.x11Mask)) continue;
        XEvent release{};
        release.xbutton.type = ButtonRelease;
        release.xbutton.display = display;
        release.xbutton.window = xwindow;
        release.xbutton.root = root;
        release.xbutton.x = wx;
        release.xbutton.y = wy;
        release.xbutton.x_root = rx;
        release.xbutton.y_root = ry;
        release.xbutton.state = mask;
        release.xbutton.button = b.x11Button;
        release.xbutton.same_screen = True;
        XSendEvent(display, xwindow, False, ButtonReleaseMask, &release);
    }
    XFlush(display);
    return nextServerAsk_;
}

void OsWindows::close_all()
{
    drop_early();
    for (SDL_Window* w : leaving_) SDL_DestroyWindow(w);
    leaving_.clear();
    while (!shown_.empty()) drop(shown_.size() - 1);
    order_.clear();
    active_ = 0;
}

void OsWindows::place(Shown& s, const RECT& rect)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w != s.rect.right - s.rect.left || h != s.rect.bottom - s.rect.top) {
        SDL_SetWindowSize(s.window, std::max(1, w) * scale_, std::max(1, h) * scale_);
        s.stale = true;
    }
    if (rect.left != s.rect.left || rect.top != s.rect.top) {
        s.asked = POINT{originX_ + rect.left * scale_, originY_ + rect.top * scale_};
        s.askedUntil = SDL_GetTicks64() + kMoveEchoMs;
        SDL_SetWindowPosition(s.window, s.asked.x, s.asked.y);
    }
    s.rect = rect;
}

void OsWindows::draw(Shown& s, RECT part)
{
    int w = 0, h = 0;
    const std::uint32_t* pixels = platform_window_pixels(s.hwnd, &w, &h);
    if (!pixels) return;
    part.left = std::clamp(static_cast<int>(part.left), 0, w);
    part.top = std::clamp(static_cast<int>(part.top), 0, h);
    part.right = std::clamp(static_cast<int>(part.right), static_cast<int>(part.left), w);
    part.bottom = std::clamp(static_cast<int>(part.bottom), static_cast<int>(part.top), h);
    if (part.left == part.right || part.top == part.bottom) return;
    if (presenter_.put(s.window, 0, 0, scale_, pixels, w, part)) return;
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface) return;
    const SDL_Rect changed = BlitScaled(surface, 0, 0, scale_, pixels, w, part, row_);
    if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(s.window, &changed, 1);
}

bool OsWindows::window_manager_runs()
{
    // A window manager of our day names itself on the root window.
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (shown_.empty() || !X11Of(shown_.front().window, &display, &xwindow)) return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                                      &format, &count, &after, &data);
    const bool found = rc == Success && data && count > 0;
    if (data) XFree(data);
    return found;
}

void OsWindows::present(const RECT& dirty)
{
    HWND list[kMaxWindows];
    const int n = platform_top_level_windows(list, kMaxWindows);
    const std::vector<HWND> visible(list, list + n);  // front to back
    // Windows no longer shown: an icon stays the window manager's, the rest go.
    for (std::size_t i = shown_.size(); i-- > 0;) {
        Shown& s = shown_[i];
        if (std::find(visible.begin(), visible.end(), s.hwnd) != visible.end()) continue;
        TopLevelInfo info;
        if (platform_top_level_info(s.hwnd, &info) && info.iconic && !s.popup) {
            if (!s.minimized) {
                s.minimized = true;
                // Without a window manager nobody would take the window away.
                if (window_manager_runs())
                    SDL_MinimizeWindow(s.window);
                else
                    SDL_HideWindow(s.window);
            }
            continue;
        }
        drop(i);
    }
    HWND active = 0;
    for (int k = n - 1; k >= 0; --k) {  // back to front: new windows open in their order
        TopLevelInfo info;
        if (!platform_top_level_info(visible[k], &info)) continue;
        if (info.active) active = visible[k];
        Shown* s = find(visible[k]);
        if (!s && !(s = make(visible[k]))) continue;
        if (s->minimized) {
            s->minimized = false;
            SDL_ShowWindow(s->window);
            SDL_RestoreWindow(s->window);
            s->stale = true;
        }
        if (!SameRect(s->rect, info.rect)) place(*s, info.rect);
        if (std::string title = TitleOf(s->hwnd); title != s->title) {
            s->title = title;
            SDL_SetWindowTitle(s->window, Latin1ToUtf8(title.c_str()).c_str());
        }
        RECT part = Whole(s->rect);
        if (!s->stale) {
            part = RECT{std::max(dirty.left, s->rect.left) - s->rect.left, std::max(dirty.top, s->rect.top) - s->rect.top,
                        std::min(dirty.right, s->rect.right) - s->rect.left,
                        std::min(dirty.bottom, s->rect.bottom) - s->rect.top};
        }
        s->stale = false;
        drawing_.emplace_back(s->hwnd, part);
    }
    // No main window to take it: the one made ahead goes.
    drop_early();
    stale_ = false;
    restack(visible, active);
    // Drawn once all are mapped and stacked: the X server leaves out what
    // lies under another window (the notice over the calculator), which an
    // expose asks for again when it is uncovered.
    for (const auto& [hwnd, part] : drawing_)
        if (Shown* s = find(hwnd)) draw(*s, part);
    drawing_.clear();
}

void OsWindows::redraw_stale()
{
    stale_ = false;
    if (lost_) {
        // A window the platform keeps gets a new OS window.
        lost_ = false;
        present(RECT{0, 0, 0, 0});
    }
    for (Shown& s : shown_) {
        if (!s.stale || s.minimized) continue;
        s.stale = false;
        draw(s, Whole(s.rect));
    }
}

void OsWindows::restack(const std::vector<HWND>& frontToBack, HWND active)
{
    const bool activeChanged = active != active_;
    if (!activeChanged && frontToBack == order_) return;
    if (activeChanged) refocus_ = true;
    // The active window to the front, with the focus; what lies above it
    // (its boxes, the popups) above it again, without the focus.
    std::size_t above = frontToBack.size();
    if (active) {
        above = static_cast<std::size_t>(std::find(frontToBack.begin(), frontToBack.end(), active) - frontToBack.begin());
        if (const Shown* a = find(active); a && activeChanged) SDL_RaiseWindow(a->window);
    }
    for (std::size_t i = above; i-- > 0;)
        if (const Shown* s = find(frontToBack[i])) RaiseOnly(s->window);
    order_ = frontToBack;
    active_ = active;
}

bool OsWindows::translate(const SDL_WindowEvent& e, InputEvent* out)
{
    if (early_.window && e.windowID == early_.id) {
        early_events_.push_back(e);
        return false;
    }
    Shown* s = nullptr;
    for (Shown& c : shown_)
        if (c.id == e.windowID) s = &c;
    if (!s) return false;
    *out = InputEvent{};
    out->window = s->hwnd;
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        s->stale = true;
        stale_ = true;
        return false;
    case SDL_WINDOWEVENT_MOVED: {
        const bool asked = e.data1 == s->asked.x && e.data2 == s->asked.y;
        if (asked) s->askedUntil = 0;
        if (asked || SDL_GetTicks64() < s->askedUntil) return false;
        out->type = InputEvent::WindowMoved;
        out->x = FloorDiv(e.data1 - originX_, scale_);
        out->y = FloorDiv(e.data2 - originY_, scale_);
        return out->x != s->rect.left || out->y != s->rect.top;
    }
    // Without a window manager the focus follows the pointer, which says
    // nothing of activation.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out->type = InputEvent::WindowFocused;
        return !s->popup && window_manager_runs();
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out->type = InputEvent::FocusLeft;
        return !s->popup && window_manager_runs();
    case SDL_WINDOWEVENT_MINIMIZED:
        if (s->minimized) return false;
        s->minimized = true;
        out->type = InputEvent::WindowMinimized;
        return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (!s->minimized) return false;
        s->minimized = false;
        s->stale = true;
        stale_ = true;
        out->type = InputEvent::WindowRestored;
        return true;
    case SDL_WINDOWEVENT_CLOSE:
        out->type = InputEvent::WindowClose;
        return true;
    default:
        return false;
    }
}

bool OsWindows::to_screen(Uint32 windowId, int x, int y, int* sx, int* sy) const
{
    const Shown* s = find_id(windowId);
    if (!s) return false;
    // SDL's place of the window: the last one asked for or reported.
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(s->window, &wx, &wy);
    *sx = FloorDiv(wx + x - originX_, scale_);
    *sy = FloorDiv(wy + y - originY_, scale_);
    return true;
}

void OsWindows::pointer_on_screen(int* sx, int* sy) const
{
    // Asked of the server itself: SDL's answer may be one it kept from before.
    int x = 0, y = 0;
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!shown_.empty() && X11Of(shown_.front().window, &display, &xwindow)) {
        ::Window root = 0, child = 0;
        int wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy, &mask);
    } else {
        SDL_GetGlobalMouseState(&x, &y);
    }
    *sx = FloorDiv(x - originX_, scale_);
    *sy = FloorDiv(y - originY_, scale_);
}

void OsWindows::pressed(Uint32 windowId)
{
    if (!find_id(windowId)) return;
    refocus_ = true;
    clicked_ = true;
}

bool OsWindows::focus_is_ours_or_none(Display* display)
{
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display)) return true;
    const auto has = [focus](SDL_Window* w) {
        Display* d = nullptr;
        ::Window x = 0;
        return X11Of(w, &d, &x) && x == focus;
    };
    return std::any_of(shown_.begin(), shown_.end(), [&has](const Shown& s) { return has(s.window); }) ||
           std::any_of(leaving_.begin(), leaving_.end(), has);
}

void OsWindows::settle_focus()
{
    if (!refocus_) return;
    const bool clicked = clicked_;
    refocus_ = clicked_ = false;
    const Shown* active = nullptr;
    for (const Shown& s : shown_) {
        TopLevelInfo info;
        if (!s.popup && !s.minimized && platform_top_level_info(s.hwnd, &info) && info.active) active = &s;
    }
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!active || !X11Of(active->window, &display, &xwindow) || window_manager_runs()) return;
    if (!clicked && !focus_is_ours_or_none(display)) return;
    // Only a window on the screen can have it (the server refuses others).
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes) || attributes.map_state != IsViewable) return;
    // Should the calculator go, the keyboard follows the pointer again.
    XSetInputFocus(display, xwindow, RevertToPointerRoot, CurrentTime);
    XFlush(display);
}

void OsWindows::come_forward(std::vector<InputEvent>& out)
{
    bool restoring = false;
    for (const Shown& s : shown_) {
        if (!s.minimized) continue;
        InputEvent ev;
        ev.type = InputEvent::WindowRestored;
        ev.window = s.hwnd;
        out.push_back(ev);
        restoring = true;
    }
    if (restoring) return;  // raised as the platform activates it
    const Shown* front = find(active_);
    if (!front) {
        for (const Shown& s : shown_)
            if (!s.popup) {
                front = &s;
                break;
            }
    }
    if (front) SDL_RaiseWindow(front->window);
}

}  // namespace qkt::sdl
