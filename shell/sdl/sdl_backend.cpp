#include "shell/sdl/sdl_backend.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <numbers>
#include <unistd.h>

#include "platform/screen_views.h"
#include "shell/sdl/key_translation.h"
#include "shell/sdl/locale_signs.h"
#include "shell/sdl/scaled_blit.h"

namespace qkt {

namespace {

XErrorHandler s_previousXErrors = nullptr;

// An answer sent to a window that went away in the meantime (a clipboard
// reader that gave up, or one of ours: SDL wakes its waiting loop with an
// event sent to its newest window over a connection of its own, so that one
// can arrive after the window has gone) is no fault of ours; Xlib's own
// handler would end the program for it. Nor is a request about a window of
// ours that another program destroyed (xdotool windowclose), made before its
// DestroyNotify came (which closes it, see OsWindows::lost). Every other
// error goes on as before.
int ForgiveVanishedPeers(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch) return 0;
    return s_previousXErrors ? s_previousXErrors(display, error) : 0;
}

// The event of a session that ends; 0 while SDL's events are not there.
std::atomic<Uint32> s_sessionEndEvent{0};
void (*s_lostDisplay)() = nullptr;

// Xlib ends the process when this returns: what is kept is kept first.
int LostDisplay(Display*)
{
    static bool once = false;
    if (!once && s_lostDisplay) {
        once = true;
        s_lostDisplay();
    }
    std::fflush(stderr);
    std::_Exit(0);
}

constexpr int kToneRate = 44100;
constexpr int kToneMs = 90;
constexpr int kToneHz = 880;
constexpr double kToneLevel = 0.12;  // of full scale: a quiet tone
// Time to let the device play what it was given before it is closed.
constexpr std::uint64_t kAudioTailMs = 300;

// 16-bit mono samples of the beep, with short ramps so it does not click.
const std::vector<std::int16_t>& ToneSamples()
{
    static const std::vector<std::int16_t> samples = [] {
        const int n = kToneRate * kToneMs / 1000;
        const int ramp = kToneRate * 5 / 1000;
        std::vector<std::int16_t> s(n);
        for (int i = 0; i < n; ++i) {
            const double envelope = std::min({1.0, double(i) / ramp, double(n - 1 - i) / ramp});
            const double v = std::sin(2 * std::numbers::pi * kToneHz * i / kToneRate) * kToneLevel * envelope;
            s[i] = static_cast<std::int16_t>(std::lround(v * 32767));
        }
        return s;
    }();
    return samples;
}

// A sound library that cannot start (ALSA on a machine without a sound card)
// tells every step of its failure on stderr. The calculator then simply has
// no sound, so while the audio starts stderr goes nowhere.
class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlBackend::~SdlBackend()
{
    close();
}

bool SdlBackend::open(int scale, std::string* error, Layout layout, std::string* note)
{
    // The plain software path: a window surface blitted by the window system,
    // no renderer, so neither OpenGL nor Mesa is loaded.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // A calculator has no business keeping the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Closing the window is one Quit of our own; the program takes its
    // signals itself (request_session_end).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that brings the window to the front is a click on the
    // calculator too, as on the system it comes from.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Set before SDL's video starts: SDL hands the errors on to the handler
    // it found, and puts that one back before it closes its connections,
    // where the errors not yet read come in.
    if (!s_previousXErrors) s_previousXErrors = XSetErrorHandler(ForgiveVanishedPeers);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start the video: ") + SDL_GetError();
        return false;
    }
    video_ = true;
    SDL_AddEventWatch(NoteEvent, this);
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        XSetIOErrorHandler(LostDisplay);
        // The X events themselves, for the windows of ours another program destroys.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    forward_event_ = SDL_RegisterEvents(2);
    if (forward_event_ != static_cast<Uint32>(-1)) s_sessionEndEvent = forward_event_ + 1;
    if (const char* fd = std::getenv("QKT_BENCH_FIRST_FRAME")) {
        char* end = nullptr;
        const long n = std::strtol(fd, &end, 10);
        if (end != fd && *end == 0 && n > 2 && n < INT_MAX) first_frame_fd_ = static_cast<int>(n);
    }
    layout_ = layout;
    if (layout_ == Layout::OsWindows && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
        // Wayland places no window where its program asks.
        if (note)
            *note = std::string("the ") + SDL_GetCurrentVideoDriver() +
                    " display places no windows; showing the calculator's screen in one window";
        layout_ = Layout::Desktop;
    }
    if (layout_ == Layout::OsWindows) {
        SDL_Rect usable{0, 0, 640, 480};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
            SDL_GetDisplayBounds(0, &usable);
        usable_ = usable;
        asked_scale_ = scale;
        set_scale(std::max(scale, 1));
        SDL_ShowCursor(SDL_ENABLE);
        return true;
    }
    const SIZE size = screen_size();
    screen_w_ = std::max(size.cx, 1);
    screen_h_ = std::max(size.cy, 1);
    // The copy of the picture comes with the first present: its pages
    // would cost the map of the window most of a millisecond.
    if (scale <= 0) {
        SDL_Rect usable;
        scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                    ? sdl::ChooseScale(usable.w, usable.h, screen_w_, screen_h_)
                    : 1;
    }
    window_ = SDL_CreateWindow("QKT Calc", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_w_ * scale,
                               screen_h_ * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        if (error) *error = std::string("cannot create the window: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, screen_w_, screen_h_);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    placement_ = sdl::PlacePicture(w, h, screen_w_, screen_h_);
    return true;
}

void SdlBackend::set_scale(int scale)
{
    os_.set_geometry(scale, usable_.x, usable_.y);
    screen_ = SIZE{std::max(1, usable_.w / scale), std::max(1, usable_.h / scale)};
}

void SdlBackend::fit_scale(SIZE calculator, std::string* note)
{
    if (layout_ != Layout::OsWindows) return;
    const int largest = sdl::LargestScale(usable_.w, usable_.h, calculator.cx, calculator.cy);
    if (asked_scale_ > largest && note)
        *note = "scale " + std::to_string(asked_scale_) + " puts the calculator off the " +
                std::to_string(usable_.w) + " x " + std::to_string(usable_.h) + " screen; using " +
                std::to_string(largest);
    set_scale(asked_scale_ <= 0 ? largest : std::min(asked_scale_, largest));
}

void SdlBackend::close()
{
    if (audio_) {
        SDL_CloseAudioDevice(audio_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_ = 0;
    }
    os_.close_all();
    for (auto& [handle, cursor] : cursors_) SDL_FreeCursor(cursor);
    cursors_.clear();
    cursor_ = 0;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    window_lost_ = false;
    presenter_.close();
    shown_ = false;
    s_sessionEndEvent = 0;
    if (video_) {
        SDL_DelEventWatch(NoteEvent, this);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    video_ = false;
    queue_.clear();
}

void SdlBackend::open_main_early(const RECT& rect)
{
    if (layout_ == Layout::OsWindows) os_.open_main_early(rect);
}

int SdlBackend::NoteEvent(void* self, SDL_Event*)
{
    static_cast<SdlBackend*>(self)->events_waiting_.store(true, std::memory_order_release);
    return 0;
}

std::uint64_t SdlBackend::now_ms()
{
    // A running program asks between every two lines, and a reading (some
    // 20 ns) is a fifth of such a line: while the asks come fast, one in so
    // many reads the clock, as many as come in some 20 microseconds. A wait
    // reads it again at once.
    if (++asks_ < ask_every_) return last_now_ms_;
    return read_clock();
}

std::uint64_t SdlBackend::read_clock()
{
    constexpr std::uint64_t kGapNs = 20000;
    constexpr unsigned kMostAsks = 4096;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const std::uint64_t ns = static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
    const std::uint64_t gap = ns - last_read_ns_;
    if (gap < kGapNs / 2)
        ask_every_ = std::min(ask_every_ * 2, kMostAsks);
    else if (gap > kGapNs * 2)
        ask_every_ = std::max(ask_every_ / 2, 1u);
    asks_ = 0;
    last_read_ns_ = ns;
    last_now_ms_ = ns / 1000000;
    return last_now_ms_;
}

bool SdlBackend::next_event(InputEvent& ev, std::uint64_t deadline_ms)
{
    if (!video_) {
        // No window, so no input will ever come: end rather than sleep for good.
        if (deadline_ms == kForever) {
            ev = InputEvent{};
            ev.type = InputEvent::Quit;
            return true;
        }
        const std::uint64_t now = read_clock();
        if (deadline_ms > now)
            SDL_Delay(static_cast<Uint32>(std::min<std::uint64_t>(deadline_ms - now, UINT32_MAX)));
        return false;
    }
    for (;;) {
        // A poll between two lines of a running program asks the window
        // system at most once a millisecond: each asking is a system call,
        // which cost a running program a fifth of its speed. Nor does it
        // read the clock again: the caller has just read it (a reading costs
        // a line of such a program about a fifth of its time).
        const bool poll = deadline_ms <= last_now_ms_;
        const std::uint64_t asked = poll ? last_now_ms_ : read_clock();
        bool busy = false;
        if (deadline_ms > asked || asked != last_pump_ms_) {
            SDL_PumpEvents();
            last_pump_ms_ = asked;
            busy = true;
        }
        // Everything SDL has already, so that moves of the pointer coalesce;
        // its queue is looked at only when something came into it.
        SDL_Event e;
        const bool arrived = events_waiting_.load(std::memory_order_relaxed) &&
                             events_waiting_.exchange(false, std::memory_order_acquire);
        while ((arrived || !poll) && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            translate(e);
            busy = true;
        }
        take_lost_windows();
        if (!queue_.empty()) {
            ev = queue_.front();
            queue_.pop_front();
            return true;
        }
        // Expose and resize come in bursts: one redraw once they are all in.
        // The picture is the platform's: it presents the whole screen again.
        if (stale_ && shown_) {
            stale_ = false;
            whole_ = true;
            platform_screen_lost();
            return false;
        }
        if (os_.stale()) {
            os_.redraw_stale();
            continue;
        }
        // The cursor is made once the first picture is out.
        if (layout_ == Layout::OsWindows && shown_) follow_cursor();
        const std::uint64_t now = poll && !busy ? asked : read_clock();
        end_audio_when_quiet(now);
        // Also while a program runs, which asks with a deadline of now.
        const std::uint64_t leavingAsk = layout_ == Layout::OsWindows ? os_.settle_leaving(now) : kForever;
        if (layout_ == Layout::OsWindows) os_.settle_focus();
        if (deadline_ms <= now) return false;
        const std::uint64_t until = std::min({deadline_ms, audio_ ? audio_until_ : kForever, leavingAsk});
        const int timeout =
            until == kForever ? -1 : static_cast<int>(std::min<std::uint64_t>(until - now, INT_MAX));
        if (SDL_WaitEventTimeout(&e, timeout)) translate(e);
    }
}

void SdlBackend::take_lost_windows()
{
    if (translated_lost_.empty()) return;
    for (const InputEvent& lost : translated_lost_) {
        // Its unmapping came just before, and SDL took it for a minimize.
        std::erase_if(queue_, [&lost](const InputEvent& ev) {
            return ev.type == InputEvent::WindowMinimized && ev.window == lost.window;
        });
        push(lost);
    }
    translated_lost_.clear();
}

void SdlBackend::push(const InputEvent& ev)
{
    // Only the latest place of the pointer matters, as with WM_MOUSEMOVE.
    if (ev.type == InputEvent::MouseMove && !queue_.empty() && queue_.back().type == InputEvent::MouseMove)
        queue_.back() = ev;
    else
        queue_.push_back(ev);
}

void SdlBackend::push_mouse(InputEvent::Type type, Uint32 windowId, int x, int y, bool held, int wheel)
{
    if (layout_ == Layout::OsWindows) {
        InputEvent ev;
        ev.type = type;
        ev.wheel = wheel;
        // While a button is held a window may move under the pointer (a
        // caption drag): its place comes from the window system, not from the
        // window the event names.
        if (held)
            os_.pointer_on_screen(&ev.x, &ev.y);
        else if (!os_.to_screen(windowId, x, y, &ev.x, &ev.y))
            return;
        push(ev);
        return;
    }
    // Window coordinates to surface pixels (they differ on high-density displays).
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    if (ww > 0 && pw > 0 && ww != pw) x = static_cast<int>(static_cast<long long>(x) * pw / ww);
    if (wh > 0 && ph > 0 && wh != ph) y = static_cast<int>(static_cast<long long>(y) * ph / wh);
    const sdl::ScreenPoint p = sdl::WindowToScreen(placement_, x, y);
    InputEvent ev;
    ev.type = type;
    ev.x = p.x;
    ev.y = p.y;
    ev.wheel = wheel;
    push(ev);
}

void SdlBackend::translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: {
        InputEvent ev;
        ev.type = InputEvent::Quit;
        push(ev);
        break;
    }
    case SDL_WINDOWEVENT:
        if (layout_ == Layout::OsWindows) {
            InputEvent ev;
            if (os_.translate(e.window, &ev)) push(ev);
            break;
        }
        if (!window_ || e.window.windowID != SDL_GetWindowID(window_)) break;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: {
            InputEvent ev;
            ev.type = InputEvent::Quit;
            push(ev);
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Mouse events that follow already belong to the new layout.
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(window_, &w, &h);
            placement_ = sdl::PlacePicture(w, h, screen_w_, screen_h_);
            stale_ = true;
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            stale_ = true;
            break;
        case SDL_WINDOWEVENT_LEAVE: {
            InputEvent ev;
            ev.type = InputEvent::PointerLeft;
            push(ev);
            break;
        }
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        push_mouse(InputEvent::MouseMove, e.motion.windowID, e.motion.x, e.motion.y, e.motion.state != 0);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down && layout_ == Layout::OsWindows) os_.pressed(e.button.windowID);
        if (e.button.button == SDL_BUTTON_LEFT)
            push_mouse(down ? InputEvent::LButtonDown : InputEvent::LButtonUp, e.button.windowID, e.button.x,
                       e.button.y, !down);
        else if (e.button.button == SDL_BUTTON_RIGHT)
            push_mouse(down ? InputEvent::RButtonDown : InputEvent::RButtonUp, e.button.windowID, e.button.x,
                       e.button.y, !down);
        break;
    }
    case SDL_SYSWMEVENT:
        if (e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11 &&
            e.syswm.msg->msg.x11.event.type == DestroyNotify) {
            const unsigned long xid = e.syswm.msg->msg.x11.event.xdestroywindow.window;
            if (layout_ == Layout::OsWindows) {
                os_.lost(xid, translated_lost_);
            } else if (window_ && !window_lost_ && sdl::TakeDestroyNotify(window_, xid)) {
                // The one window the whole screen is in: nothing is left to
                // show a question on, so the calculator ends as a session does.
                window_lost_ = true;
                std::fputs("qktcalc: another program destroyed the window; the settings and an unsaved program "
                           "are kept\n",
                           stderr);
                InputEvent ev;
                ev.type = InputEvent::SessionEnd;
                push(ev);
            }
        }
        break;
    case SDL_MOUSEWHEEL: {
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches != 0)
            push_mouse(InputEvent::MouseWheel, e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY, false, notches);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translated_.clear();
        sdl::TranslateKey(e.key, translated_);
        for (const InputEvent& ev : translated_) push(ev);
        break;
    case SDL_TEXTINPUT:
        translated_.clear();
        sdl::TranslateText(e.text.text, translated_);
        for (const InputEvent& ev : translated_) push(ev);
        break;
    default:
        if (e.type == forward_event_ && forward_event_ != 0) come_forward();
        if (e.type == s_sessionEndEvent && e.type != 0) {
            InputEvent ev;
            ev.type = InputEvent::SessionEnd;
            push(ev);
        }
        break;
    }
}

void SdlBackend::request_come_forward()
{
    if (!forward_event_) return;
    SDL_Event e{};
    e.type = forward_event_;
    SDL_PushEvent(&e);
}

void SdlBackend::request_session_end()
{
    const Uint32 type = s_sessionEndEvent;
    if (!type) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

void SdlBackend::set_lost_display_handler(void (*handler)())
{
    s_lostDisplay = handler;
}

void SdlBackend::come_forward()
{
    if (layout_ == Layout::OsWindows) {
        translated_.clear();
        os_.come_forward(translated_);
        for (const InputEvent& ev : translated_) push(ev);
        return;
    }
    if (!window_) return;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void SdlBackend::follow_cursor()
{
    // Asked between two lines of a running program: the picture only when it changed.
    if (platform_cursor(nullptr) == cursor_) return;
    CursorPicture picture;
    const HCURSOR handle = platform_cursor(&picture);
    cursor_ = handle;
    SDL_Cursor*& cursor = cursors_[handle];
    if (!cursor && picture.pixels && picture.width > 0 && picture.height > 0) {
        // The picture enlarged as the windows are, 0xFF00FF see-through.
        const int s = os_.scale();
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, picture.width * s, picture.height * s, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            for (int y = 0; y < surface->h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    const std::uint32_t px = picture.pixels[(y / s) * picture.width + x / s];
                    row[x] = px == 0xFF00FF ? 0 : 0xFF000000u | px;
                }
            }
            cursor = SDL_CreateColorCursor(surface, picture.hotX * s, picture.hotY * s);
            SDL_FreeSurface(surface);
        }
    }
    if (cursor) SDL_SetCursor(cursor);
}

void SdlBackend::present(const std::uint32_t* pixels, int width, int height, int stride, const RECT& dirty)
{
    if (layout_ == Layout::OsWindows) {
        os_.present(dirty);
        shown_ = true;
        report_first_frame();
        follow_cursor();
        return;
    }
    if (!window_ || window_lost_ || !pixels || width <= 0 || height <= 0 || stride < width) return;
    bool all = !shown_ || whole_;
    if (width != screen_w_ || height != screen_h_) {
        screen_w_ = width;
        screen_h_ = height;
        all = true;
    }
    whole_ = false;
    RECT part{0, 0, width, height};
    if (!all) {
        part.left = std::clamp(dirty.left, 0, width);
        part.top = std::clamp(dirty.top, 0, height);
        part.right = std::clamp(dirty.right, part.left, width);
        part.bottom = std::clamp(dirty.bottom, part.top, height);
        if (part.left == part.right || part.top == part.bottom) return;
    }
    if (!shown_) {
        // The window is mapped as soon as it is made, as X clients do, and
        // its first picture comes whole in one update.
        draw(pixels, stride, part, true);
        shown_ = true;
        report_first_frame();
        // Only now: defining the blank cursor costs the first frame a millisecond.
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    draw(pixels, stride, part, all);
}

void SdlBackend::report_first_frame()
{
    if (first_frame_fd_ < 0) return;
    // Putting the picture (or SDL's update of the window surface) waits for
    // the X server, so the picture is there by now. A reader that went away
    // changes nothing.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(first_frame_fd_, &byte, 1);
    ::close(first_frame_fd_);
    first_frame_fd_ = -1;
}

void SdlBackend::draw(const std::uint32_t* pixels, int stride, const RECT& part, bool whole)
{
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (const sdl::Placement now = sdl::PlacePicture(w, h, screen_w_, screen_h_); now != placement_) {
        placement_ = now;
        whole = true;
    }
    const RECT all{0, 0, screen_w_, screen_h_};
    // Each pixel is written once: the picture, and black around it.
    SDL_Rect margins[4];
    const int n = whole ? sdl::MarginsAround(w, h, placement_.x, placement_.y, placement_.scale, screen_w_, screen_h_,
                                             margins)
                        : 0;
    if (presenter_.fill_black(window_, margins, n) &&
        presenter_.put(window_, placement_.x, placement_.y, placement_.scale, pixels, stride, whole ? all : part))
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (whole) sdl::FillAround(surface, placement_.x, placement_.y, placement_.scale, screen_w_, screen_h_);
    const SDL_Rect changed =
        sdl::BlitScaled(surface, placement_.x, placement_.y, placement_.scale, pixels, stride, whole ? all : part, row_);
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else if (changed.w > 0 && changed.h > 0)
        SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

void SdlBackend::beep(unsigned)
{
    if (audio_failed_) return;
    if (!audio_) {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            audio_failed_ = true;
            return;
        }
        SDL_AudioSpec want{};
        want.freq = kToneRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (!audio_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audio_failed_ = true;
            return;
        }
        SDL_PauseAudioDevice(audio_, 0);
    }
    const std::vector<std::int16_t>& tone = ToneSamples();
    const Uint32 bytes = static_cast<Uint32>(tone.size() * sizeof tone[0]);
    // A burst of beeps sounds as one, not as a queue that plays on and on.
    if (SDL_GetQueuedAudioSize(audio_) < bytes) SDL_QueueAudio(audio_, tone.data(), bytes);
    audio_until_ = now_ms() + kToneMs + kAudioTailMs;
}

void SdlBackend::end_audio_when_quiet(std::uint64_t now)
{
    if (!audio_ || now < audio_until_) return;
    if (SDL_GetQueuedAudioSize(audio_) > 0) {
        audio_until_ = now + 50;
        return;
    }
    SDL_CloseAudioDevice(audio_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_ = 0;
}

int BoxEcho::answer_box(HWND, const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return 0;
}

void SdlBackend::set_title(const char* text)
{
    // Each OS window takes its own window's title.
    if (!window_ || !text) return;
    SDL_SetWindowTitle(window_, sdl::Latin1ToUtf8(text).c_str());
}

NumberSigns SdlBackend::number_signs()
{
    return sdl::UserNumberSigns();
}

bool SdlBackend::set_text(const std::string& text)
{
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string SdlBackend::text()
{
    // SDL gives an empty text, never nullptr, when the clipboard holds none.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

}  // namespace qkt
