// The interface between the platform layer and a back-end (shell/sdl,
// shell/headless). A back-end presents the composited screen, turns the
// operating system's input into InputEvents, provides the clock and the beep,
// and waits. Everything else (timers, paint, key repeat, present pacing) lives
// once in the platform layer. All calls come from the one thread of the pump.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/platform.h"

namespace qkt {

namespace res {
struct Font;
}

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
        Task,         // the back-end's own work: the pump calls run_task(task)
        Quit,         // the user closed the program's OS window
    };
    Type type = MouseMove;
    int x = 0, y = 0;     // virtual-screen pixels
    unsigned key = 0;
    std::uint32_t keyData = 0;
    unsigned task = 0;
};

constexpr std::uint64_t kForever = std::numeric_limits<std::uint64_t>::max();

class Backend {
public:
    virtual ~Backend() = default;

    // Milliseconds on the back-end's monotonic clock: real time on the desktop,
    // a virtual clock in the headless back-end. Cheap, never blocks.
    virtual std::uint64_t now_ms() = 0;

    // Takes the next input event. Waits until one arrives or until deadline_ms
    // (on the now_ms clock; kForever: no deadline) has passed, whichever comes
    // first, and returns false in the second case. A deadline at or before
    // now_ms() makes it a poll that never blocks. A virtual clock jumps ahead
    // to the event or to the deadline instead of waiting.
    virtual bool next_event(InputEvent& ev, std::uint64_t deadline_ms) = 0;

    // Runs the work of a Task event (a script token of the headless back-end),
    // from inside the pump, so it may send messages and start modal loops.
    virtual void run_task(unsigned task) = 0;

    // Shows the virtual screen. pixels: 0x00RRGGBB, row after row, stride in
    // pixels; owned by the platform and valid only during the call. dirty is
    // the part that changed since the last present. The platform calls it at
    // most once per frame.
    virtual void present(const std::uint32_t* pixels, int width, int height, int stride,
                         const RECT& dirty) = 0;

    // MessageBeep(type).
    virtual void beep(unsigned type) = 0;

    // A message box about to be shown. Returns the button id (IDOK, IDYES …)
    // when the back-end answers it itself (the headless back-end answers from
    // its script and records the box), or 0 to let the platform show it as a
    // modal box on the screen.
    virtual int answer_box(HWND owner, const char* text, const char* caption, UINT style) = 0;

    // The calculator did one step of a long computation (a line of a running
    // program) without waiting for input. The headless back-end lets 1 ms of
    // virtual time pass, so that scripts can time runs.
    virtual void busy_step() {}

    // Whether the platform is to draw the mouse cursor into the pictures it
    // presents, at the pointer's place (the back-end then hides the operating
    // system's own over its window). Asked at each present; false costs nothing.
    virtual bool draws_cursor() { return false; }

    // The title of the application's main window (its first top-level window
    // without owner) changed; the desktop back-end shows it as the OS window's
    // title. text is valid only during the call.
    virtual void set_title(const char* text) { (void)text; }

    // A modal dialog is on the screen, its focus set, its loop about to run.
    // A back-end that answers dialogs itself (the headless one, from its
    // script) may queue input for it here.
    virtual void modal_dialog_shown(HWND dlg) { (void)dlg; }

    // false: nobody looks at the screen while the pump is busy, so only the
    // waiting pump presents (reads of the screen still see every change).
    virtual bool shows_frames() { return true; }

    // false: nobody ever looks at the screen (a fuzzer): the platform neither
    // composes nor presents it; reads of the screen still compose it.
    virtual bool shows_screen() { return true; }

    // The size of the virtual screen.
    virtual int screen_width() { return 640; }
    virtual int screen_height() { return 480; }
};

// Starts the platform on a back-end; the back-end stays owned by the caller.
void platform_start(Backend* backend);
// Destroys every window, timer, queued message, GDI object and memory block and
// forgets the back-end: the next platform_start begins from a clean state.
void platform_stop();
Backend* platform_backend();

// Tells the back-end that one step of a long computation is done (see
// Backend::busy_step). Called by the program run loop once per line.
void platform_busy_step();

// Lets the drawing of a window DC (BitBlt from a bitmap, TextOut) wait until
// something reads or changes the pixels it draws on: for a DC that draws far
// more often than anyone can look. What is presented or read is the same as
// if it had drawn at once. One DC at a time; FALSE for a DC of another kind.
BOOL platform_defer_drawing(HDC hDC);
// Off: no DC waits any more (tests compare both ways).
void platform_allow_deferred_drawing(bool allow);

// Loads the UI fonts with their printable glyphs ahead of use: for a thread
// of its own while the back-end starts. Nothing else may draw text meanwhile.
// (The pictures stay unpacked on first use: all of them would cost 0.8 MB.)
void platform_prepare_drawing();

// Visible top-level windows, front to back.
int platform_top_level_windows(HWND* out, int max);
// The composited screen as it would be presented now (0x00RRGGBB, width x height).
const std::uint32_t* platform_compose_screen(int* width, int* height);

// The name of the dialog template a window was made from, nullptr for other windows.
const char* platform_dialog_template(HWND hWnd);
// Makes the face of a font known to CreateFont, as AddFontResource does for
// the font files of the resources (tests and tools bring fonts of their own).
// The font stays owned by the caller and must outlive its use; returns 1.
int platform_add_font(const res::Font* font);

}  // namespace qkt
