// The contract between the platform layer and a back-end (shell/sdl,
// shell/headless, a browser build). A back-end presents the composited
// screen, turns the operating system's input into InputEvents, provides the
// clock and the beep, and waits. Everything else (timers, paint, key repeat,
// present pacing, modal loops) lives once in the platform layer, and every
// wait of the program happens in one place: next_event, called by the pump.
// All calls come from the one thread of the pump.
//
// Optional extensions stay out of this class: the script hooks of a test
// runner (platform/automation.h), the screen and window views for tools and
// for back-ends that show each top-level window on its own (platform/screen_views.h),
// and further services a back-end may install beside the core.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/platform.h"

namespace qkt {

class Automation;

struct InputEvent {
    enum Type {
        MouseMove,    // pointer moved to (x, y)
        LButtonDown,  // left button at (x, y)
        LButtonUp,
        RButtonDown,
        RButtonUp,
        KeyDown,      // key = virtual-key code, keyData = lParam bits (bit 24: extended key, bit 29: Alt held)
        KeyUp,
        Char,         // key = the character (ANSI code)
        Quit,         // the user closed the program's OS window
        PointerLeft,  // the pointer left the OS window; the next mouse event brings it back
        // A back-end that shows each top-level window as an OS window of its
        // own tells what the window manager did to them (window: which one).
        WindowFocused,    // the OS window got the keyboard focus
        FocusLeft,        // the focus went to another program
        WindowMoved,      // now at (x, y): the window's top left corner
        WindowMinimized,  // iconified by the window manager
        WindowRestored,   // brought back from its icon by the window manager
        WindowClose,      // the window manager asks it to close
        WindowLost,       // another program destroyed the OS window: as closed
        // The session ends (a signal, the display going): the application
        // closes at once, keeping what it must, and no box waits any more.
        SessionEnd,
        MouseWheel,       // wheel turned by `wheel` notches (away from the user: up) with the pointer at (x, y)
    };
    Type type = MouseMove;
    int x = 0, y = 0;     // virtual-screen pixels
    unsigned key = 0;
    std::uint32_t keyData = 0;
    HWND window = 0;
    int wheel = 0;
};

// A key event as every back-end makes it.
inline InputEvent KeyInputEvent(InputEvent::Type type, unsigned key, std::uint32_t keyData = 0)
{
    InputEvent ev;
    ev.type = type;
    ev.key = key;
    ev.keyData = keyData;
    return ev;
}

// The lParam bits of a key message: a repeat count of 1, bit 24 an extended
// key, bit 29 Alt held, bit 30 the key was down before, bit 31 released.
constexpr std::uint32_t KeyMessageData(bool extended, bool wasDown, bool released, bool alt = false)
{
    return 1u | (extended ? 1u << 24 : 0u) | (alt ? 1u << 29 : 0u) | (wasDown ? 1u << 30 : 0u) |
           (released ? 1u << 31 : 0u);
}

constexpr std::uint64_t kForever = std::numeric_limits<std::uint64_t>::max();

// The decimal and thousands signs of the user's locale; 0 each for none known.
struct NumberSigns {
    char decimal = 0, thousands = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Milliseconds on the back-end's monotonic clock: real time on the desktop,
    // a virtual clock in the headless back-end. Cheap, never blocks.
    virtual std::uint64_t now_ms() = 0;

    // Called by the pump only. Takes the next input event: waits until one
    // arrives or until deadline_ms (on the now_ms clock; kForever: no deadline)
    // has passed, and returns true with ev filled, or false. A deadline at or
    // before now_ms() makes it a poll that never blocks. A virtual clock jumps
    // ahead to the event or to the deadline instead of waiting. It may also
    // return false early after posting work with platform_post_task: the pump
    // runs the work, then asks again; or after platform_screen_lost: the pump
    // presents the whole screen, then asks again.
    virtual bool next_event(InputEvent& ev, std::uint64_t deadline_ms) = 0;

    // Shows the composited screen. pixels: 0x00RRGGBB, row after row, stride
    // in pixels; owned by the platform and valid only during the call (a
    // back-end that lost its picture asks for it with platform_screen_lost). dirty
    // is the part that changed since the last present (screen pixels). At
    // most once per frame; never blocks for long. A back-end with one OS
    // window per top-level window (platform_set_os_windows) gets no pixels
    // (nullptr): it finds the windows, their places and their own pixels in
    // platform/screen_views.h.
    virtual void present(const std::uint32_t* pixels, int width, int height, int stride,
                         const RECT& dirty) = 0;

    // MessageBeep(type): starts the sound and returns at once.
    virtual void beep(unsigned type) = 0;

    // The title of the application's main window (its first top-level window
    // without owner) changed. text: Latin-1, valid only during the call.
    virtual void set_title(const char* text) { (void)text; }

    // Whether the platform is to draw the mouse cursor into the pictures it
    // presents, at the pointer's place (the back-end then hides the operating
    // system's own over its window). Asked at each present; never blocks.
    virtual bool draws_cursor() { return false; }

    // The size of the virtual screen in pixels, asked once at the start and
    // whenever the platform places a window; never blocks.
    virtual SIZE screen_size() { return SIZE{640, 480}; }

    // The user's number signs, for the settings of a first start; never blocks.
    virtual NumberSigns number_signs() { return {}; }
};

// Starts the platform on a back-end, with an automation (script hooks) or
// none; both stay owned by the caller and must outlive platform_stop.
void platform_start(Backend* backend, Automation* automation = nullptr);
// Destroys every window, timer, queued message and task, GDI object and
// memory block and forgets the back-end: the next platform_start begins from
// a clean state.
void platform_stop();
Backend* platform_backend();

// Called after platform_start by a back-end that shows each top-level window
// as an OS window of its own on the real desktop: minimized windows are then
// the window manager's icons (the platform draws none), activation follows the
// window manager's focus, and a top-level window stays on the screen whole
// where it fits. platform_stop turns it off.
void platform_set_os_windows(bool on);

// Work for the pump: it runs at the pump's next turn, before further input,
// from inside the pump, so it may send messages and start modal loops. Posted
// work runs in the order it was posted. Any code on the pump's thread may post.
void platform_post_task(std::function<void()> work);

// Loads the UI fonts with their printable glyphs ahead of use: for a thread
// of its own while the back-end starts. Nothing else may draw text meanwhile.
void platform_prepare_drawing();
// Unpacks the pictures named (nullptr ends the list) ahead of use, likewise;
// nothing else may load pictures meanwhile. (Pictures are unpacked on first
// use, not all at the start: all of them would cost 0.8 MB.)
void platform_prepare_pictures(const char* const* names);

}  // namespace qkt
