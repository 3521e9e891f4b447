// The desktop back-end on SDL2's plain software path (no OpenGL): each
// top-level window of the calculator an OS window of its own on the real
// desktop (on X11), or the virtual screen in one OS window; mouse and
// keyboard from SDL's events, the real monotonic clock, a short tone for the
// beep, and the desktop's clipboard.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/backend.h"
#include "platform/clipboard.h"
#include "shell/sdl/os_windows.h"
#include "shell/sdl/picture_geometry.h"
#include "shell/sdl/x_shm_presenter.h"

namespace qkt {

class SdlBackend : public Backend, public ClipboardService {
public:
    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    enum class Layout {
        Desktop,    // one OS window showing the virtual screen
        OsWindows,  // each top-level window an OS window of its own
    };

    // Starts SDL's video. Desktop: creates the window, mapped at once, its
    // picture coming with the first present. OsWindows: the virtual screen is
    // the display's usable area divided by the scale (fit_scale settles it),
    // and the OS windows come with the presents; a display without window
    // placement (not X11) gets the desktop layout instead, and *note says so.
    // scale 0 chooses the factor from the display. False, with the reason in
    // *error, on failure.
    bool open(int scale, std::string* error, Layout layout = Layout::Desktop, std::string* note = nullptr);
    // Destroys the windows and stops the audio; SDL_Quit stays the caller's.
    void close();
    // OsWindows, before any window is made: the scale asked for, or by
    // default the largest, at which a calculator window of that size fits
    // the usable area; one asked for that does not fit is taken down to that
    // one, and *note says so.
    void fit_scale(SIZE calculator, std::string* note);
    // OsWindows: maps the main window's OS window at rect (virtual screen)
    // while the calculator starts, as Desktop maps its one window at open.
    void open_main_early(const RECT& rect);

    Layout layout() const { return layout_; }
    int scale() const { return layout_ == Layout::OsWindows ? os_.scale() : placement_.scale; }
    SDL_Window* window() const { return window_; }
    const sdl::Placement& placement() const { return placement_; }
    // Pushes the request of another start to come to the front; any thread.
    void request_come_forward();
    // The session ends (a signal): the calculator closes at once, asking
    // nothing. Any thread, also before open and after close (then nothing).
    static void request_session_end();
    // Called when the connection to the X server is lost, before the process
    // ends (Xlib ends it when this returns): the calculator keeps what it can.
    static void set_lost_display_handler(void (*handler)());

    std::uint64_t now_ms() override;
    bool next_event(InputEvent& ev, std::uint64_t deadline_ms) override;
    void present(const std::uint32_t* pixels, int width, int height, int stride, const RECT& dirty) override;
    void beep(unsigned type) override;
    // The calculator's cursors are drawn into the picture; the system's is hidden over the window.
    bool draws_cursor() override { return layout_ == Layout::Desktop; }
    // The OS window's title follows the calculator's main window.
    void set_title(const char* text) override;
    SIZE screen_size() override { return screen_; }
    NumberSigns number_signs() override;

    // The desktop's clipboard, through SDL (the X selection CLIPBOARD).
    bool set_text(const std::string& text) override;
    std::string text() override;

private:
    void translate(const SDL_Event& e);
    void push(const InputEvent& ev);
    void push_mouse(InputEvent::Type type, Uint32 windowId, int x, int y, bool held, int wheel = 0);
    void come_forward();
    // The windows of ours that another program destroyed, as WindowLost.
    void take_lost_windows();
    void set_scale(int scale);
    // OsWindows: the OS cursor follows the one the platform shows.
    void follow_cursor();
    // Scales part of the picture into the window; whole: all of it and the
    // black around it (so too when the window's size moved the picture).
    void draw(const std::uint32_t* pixels, int stride, const RECT& part, bool whole);
    void end_audio_when_quiet(std::uint64_t now);
    // Reads the clock (now_ms does so only now and then).
    std::uint64_t read_clock();
    // Benchmarks: QKT_BENCH_FIRST_FRAME=FD (a file descriptor the starter
    // left open, such as a pipe's write end) gets one byte once the first
    // frame has been presented, and is then closed. Read at open(); an
    // unset or invalid value does nothing.
    void report_first_frame();

    Layout layout_ = Layout::Desktop;
    SIZE screen_{640, 480};
    SDL_Rect usable_{0, 0, 640, 480};  // OsWindows: the display's usable area
    int asked_scale_ = 0;
    sdl::XShmPresenter presenter_;
    sdl::OsWindows os_{presenter_};
    Uint32 forward_event_ = 0;  // SDL's event type of a come-forward request
    HCURSOR cursor_ = 0;
    std::map<HCURSOR, SDL_Cursor*> cursors_;
    SDL_Window* window_ = nullptr;
    bool video_ = false;
    bool shown_ = false;  // the first picture has been presented
    bool stale_ = false;  // the OS asked for the whole window again
    bool whole_ = false;  // ... and the platform was asked for the whole picture
    bool window_lost_ = false;  // another program destroyed window_
    int first_frame_fd_ = -1;
    std::uint64_t last_pump_ms_ = 0;  // when next_event last asked the window system for events
    std::uint64_t last_now_ms_ = 0;   // the last reading of the clock, in ms
    // now_ms reads the clock once in ask_every_ asks (asks_ since the last reading).
    std::uint64_t last_read_ns_ = 0;
    unsigned asks_ = 0, ask_every_ = 1;
    // Set (from any thread) for every event that comes into SDL's queue.
    std::atomic<bool> events_waiting_{true};
    static int NoteEvent(void* self, SDL_Event* event);
    int screen_w_ = 640, screen_h_ = 480;
    std::vector<std::uint32_t> row_;    // one scaled row, for windows of another pixel format
    sdl::Placement placement_;
    std::deque<InputEvent> queue_;
    std::vector<InputEvent> translated_;
    std::vector<InputEvent> translated_lost_;

    // Audio is started at the first beep and stopped again once the tone has
    // played, so that no audio thread runs while the calculator is idle.
    SDL_AudioDeviceID audio_ = 0;
    bool audio_failed_ = false;
    std::uint64_t audio_until_ = 0;
};

// Writes the text of every message box to stderr as well, and leaves the
// box to the platform to show.
class BoxEcho : public Automation {
public:
    int answer_box(HWND owner, const char* text, const char* caption, UINT style) override;
};

}  // namespace qkt
