// Each top-level window of the platform as an OS window of its own, on X11:
// borderless (the platform draws the caption), at its place on the real
// desktop, scaled by a whole factor, with its own window surface. The
// platform stays the truth: at each present the OS windows are brought in
// step with its top-level windows (made, moved, iconified, restacked, gone),
// and what the window manager does to them comes back as InputEvents.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "shell/sdl/x_shm_presenter.h"

struct _XDisplay;  // Xlib's Display

namespace qkt::sdl {

// Takes the DestroyNotify of the X window xid when it is window's (true):
// SDL is told the window is unmapped, as it waits for that before it
// destroys a window, and one that another program destroyed never says it.
bool TakeDestroyNotify(SDL_Window* window, unsigned long xid);

class OsWindows {
public:
    // Pictures go out through presenter, or SDL's window surfaces where it cannot.
    explicit OsWindows(XShmPresenter& presenter) : presenter_(presenter) {}
    ~OsWindows();
    OsWindows(const OsWindows&) = delete;
    OsWindows& operator=(const OsWindows&) = delete;

    // The virtual screen's pixel (0, 0) lies at origin on the desktop; one
    // virtual pixel is scale x scale desktop pixels.
    void set_geometry(int scale, int originX, int originY);
    int scale() const { return scale_; }

    // Makes and maps the OS window of the application's main window before
    // the calculator has started, at rect (virtual screen): the window
    // system shows it while the calculator starts. The first present hands
    // it to the main window (placed where that one is) or, without one, drops it.
    void open_main_early(const RECT& rect);
    // Brings the OS windows in step with the platform's visible top-level
    // windows and shows their pixels that changed in dirty (virtual screen).
    void present(const RECT& dirty);
    // The whole of every window again at the next present (the OS lost it).
    bool stale() const { return stale_; }
    void redraw_stale();

    // A window event of one of ours as the platform's InputEvent; false for
    // an event the platform need not hear of.
    bool translate(const SDL_WindowEvent& e, InputEvent* out);
    // A mouse position in an OS window (its pixels) on the virtual screen;
    // false for a window not ours.
    bool to_screen(Uint32 windowId, int x, int y, int* sx, int* sy) const;
    // The pointer's place on the virtual screen, asked of the window system.
    void pointer_on_screen(int* sx, int* sy) const;

    // Another start asked for the calculator: its window restored from its
    // icon, raised and focused.
    // (the platform restores a minimized one, from the events added to out).
    void come_forward(std::vector<InputEvent>& out);
    // A mouse button went down on one of our windows.
    void pressed(Uint32 windowId);
    // Without a window manager nobody else gives the keyboard: it goes to the
    // active window when that changes, when a window of ours that had it
    // goes, and at a click on ours. Only from a window of ours or from none.
    void settle_focus();
    // Windows that went while a mouse button was held stay until SDL has
    // seen it go up. Returns when to ask again (kForever: none waits).
    std::uint64_t settle_leaving(std::uint64_t now);
    // The X window xid of ours was destroyed by another program: its window
    // is forgotten (made anew at the next present if the platform keeps it)
    // and out gets the platform's WindowLost for it.
    void lost(unsigned long xid, std::vector<InputEvent>& out);
    void close_all();

private:
    struct Shown {
        HWND hwnd = 0;
        SDL_Window* window = nullptr;
        Uint32 id = 0;
        RECT rect{};          // the platform's rectangle, as last applied
        POINT asked{};        // the last position we asked for ...
        std::uint64_t askedUntil = 0;  // ... and until when its echoes may come
        bool popup = false;
        bool minimized = false;
        bool stale = true;
        std::string title;
    };

    Shown* find(HWND hwnd);
    const Shown* find_id(Uint32 id) const;
    // An OS window at rect (virtual screen), mapped unless flags say hidden.
    bool create(Shown& s, const RECT& rect, Uint32 flags);
    Shown* make(HWND hwnd);
    void drop(std::size_t index);
    void drop_early();
    void place(Shown& s, const RECT& rect);
    void restack(const std::vector<HWND>& frontToBack, HWND active);
    // Copies part of the platform window (window coordinates) into the OS window.
    void draw(Shown& s, RECT part);
    bool window_manager_runs();
    // Whether the X focus is on none of the windows of other programs.
    bool focus_is_ours_or_none(::_XDisplay* display);

    XShmPresenter& presenter_;
    int scale_ = 1, originX_ = 0, originY_ = 0;
    std::vector<Shown> shown_;
    Shown early_;  // the main window's, made before the calculator had one
    std::vector<SDL_WindowEvent> early_events_;  // what the window system said of it meanwhile
    std::vector<SDL_Window*> leaving_;  // gone, but the release of a button pressed on them is to come
    std::uint64_t nextServerAsk_ = 0;   // when the X server is next asked about the buttons
    std::vector<HWND> order_;  // front to back, as last restacked
    HWND active_ = 0;          // the active window, as last raised
    bool stale_ = false;
    bool lost_ = false;  // a window was destroyed by another program since the last present
    bool refocus_ = false;  // the keyboard may have to come to the active window
    bool clicked_ = false;  // ... and a click of the user's asks for it
    std::vector<std::uint32_t> row_;
    std::vector<std::pair<HWND, RECT>> drawing_;  // what a present draws, once the windows are in place
};

}  // namespace qkt::sdl
