#include "shell/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/files.h"
#include "platform/screen_views.h"
#include "shell/web/web_keys.h"

// The page's half (web_library.js).
extern "C" {
void qkt_page_watch_queue(int* queued);
int qkt_page_take_event(int* fields, char* key, int keySize, char* code, int codeSize);
int qkt_page_wait(double timeoutMs);
void qkt_page_yield();
void qkt_page_present(const std::uint32_t* pixels, int width, int height, int stride, int left, int top, int right,
                      int bottom);
void qkt_page_beep();
void qkt_page_set_title(const char* latin1);
void qkt_page_keep_settings(const char* path);
void qkt_page_keep_programs();
int qkt_page_screen_size();
void qkt_page_windows_reach(int right, int bottom);
char* qkt_page_clipboard_text();
int qkt_page_clipboard_write(const char* utf8);
}

namespace qkt {

namespace {

// A program that runs without waiting gives the page a turn this often, so
// that it takes input and shows frames.
constexpr std::uint64_t kYieldMs = 15;
// How long a run's lines may go on one reading of the clock, and at most how
// many (the clock's resolution is in whole milliseconds).
constexpr double kLinesPerReadingMs = 0.1;
constexpr unsigned kMaxLinesPerReading = 1024;
// How often a line may ask for the time before the clock is read anew (a
// line asks twice: once at its poll, once for the page's turn); more asks
// mean the run has ended and the calculator works or waits otherwise.
constexpr unsigned kAsksPerLine = 4;

// What qkt_page_take_event gives: the kind, then its fields.
enum PageEvent { None, Move, LeftDown, LeftUp, RightDown, RightUp, KeyDown, KeyUp, Paste, Resize, Wheel };
enum PageField { X, Y, Repeat, Ctrl, Alt, Notches, FieldCount };

WebBackend* s_active = nullptr;

// The notice of the start and its middle: in front, or behind a box (such
// as the offer of a kept program, which then takes the input).
enum class Notice { None, Front, Behind };
Notice FindNotice(POINT* middle)
{
    HWND tops[16];
    const int n = platform_top_level_windows(tops, 16);
    for (int i = 0; i < n; ++i) {
        const char* name = platform_dialog_template(tops[i]);
        TopLevelInfo info;
        if (name && std::string(name) == "LICENCEBOX" && platform_top_level_info(tops[i], &info)) {
            *middle = POINT{(info.rect.left + info.rect.right) / 2, (info.rect.top + info.rect.bottom) / 2};
            return i == 0 ? Notice::Front : Notice::Behind;
        }
    }
    return Notice::None;
}

}  // namespace

WebBackend::WebBackend(std::string settingsFile) : settingsFile_(std::move(settingsFile))
{
    s_active = this;
    SetFileReplacedHook(&WebBackend::file_replaced);
    qkt_page_watch_queue(&pageQueued_);
}

WebBackend::~WebBackend()
{
    qkt_page_watch_queue(nullptr);
    SetFileReplacedHook(nullptr);
    if (s_active == this) s_active = nullptr;
}

WebBackend* WebBackend::active()
{
    return s_active;
}

std::uint64_t WebBackend::now_ms()
{
    if (asksLeft_ > 0)
        --asksLeft_;
    else
        reading_ = emscripten_get_now();
    return static_cast<std::uint64_t>(reading_);
}

void WebBackend::busy_step()
{
    asksLeft_ = kAsksPerLine;
    if (linesLeft_ > 0) {
        --linesLeft_;
        return;
    }
    // A reading that served its lines to the end measures them: as many
    // lines again for the next when they took about that long, fewer at
    // once when they took longer, twice as many at most when less.
    const double now = emscripten_get_now();
    if (reuseReading_) {
        const double span = now - windowStart_;
        const double fit = span > 0 ? linesPerReading_ * kLinesPerReadingMs / span : 2.0 * linesPerReading_;
        linesPerReading_ = static_cast<unsigned>(
            std::clamp(fit, 1.0, static_cast<double>(std::min(2 * linesPerReading_, kMaxLinesPerReading))));
    }
    reading_ = windowStart_ = now;
    reuseReading_ = true;
    linesLeft_ = linesPerReading_ - 1;
}

bool WebBackend::takes_first_input(POINT* middle)
{
    if (!noticeFirst_) return false;
    const Notice notice = FindNotice(middle);
    // Behind a box, the notice waits for the first input after it.
    if (notice != Notice::Behind) noticeFirst_ = false;
    return notice == Notice::Front;
}

bool WebBackend::take_page_events()
{
    while (queue_.empty()) {
        if (!pageQueued_) return false;
        int f[FieldCount] = {};
        char key[32], code[32];
        const int kind = qkt_page_take_event(f, key, sizeof key, code, sizeof code);
        if (kind == None) return false;
        InputEvent ev;
        ev.x = f[X];
        ev.y = f[Y];
        switch (kind) {
        case Move:
            ev.type = InputEvent::MouseMove;
            break;
        case Wheel:
            ev.type = InputEvent::MouseWheel;
            ev.wheel = f[Notches];
            break;
        case LeftDown:
        case RightDown:
            ev.type = kind == LeftDown ? InputEvent::LButtonDown : InputEvent::RButtonDown;
            if (takes_first_input(&noticePoint_)) {
                pressOnNotice_ = true;
                ev.type = InputEvent::LButtonDown;
            }
            break;
        case LeftUp:
        case RightUp:
            ev.type = kind == LeftUp ? InputEvent::LButtonUp : InputEvent::RButtonUp;
            // The end of a drag: the main window may have gone.
            placeMain_ = true;
            break;
        case KeyDown:
        case KeyUp: {
            POINT p{};
            if (kind == KeyDown && f[Repeat] == 0 && takes_first_input(&p)) {
                InputEvent click;
                click.x = p.x;
                click.y = p.y;
                click.type = InputEvent::LButtonDown;
                queue_.push_back(click);
                click.type = InputEvent::LButtonUp;
                queue_.push_back(click);
                droppedKey_ = code;
                continue;
            }
            if (!droppedKey_.empty() && droppedKey_ == code) {
                if (kind == KeyUp) droppedKey_.clear();
                continue;
            }
            translated_.clear();
            web::TranslateDomKey(web::DomKey{kind == KeyDown, key, code, f[Repeat] != 0, f[Ctrl] != 0, f[Alt] != 0},
                                 translated_);
            queue_.insert(queue_.end(), translated_.begin(), translated_.end());
            continue;
        }
        case Paste:
            // Typed as the keys of a paste: Shift+Insert.
            translated_.clear();
            web::TranslateDomKey(web::DomKey{true, "Shift", "ShiftLeft"}, translated_);
            web::TranslateDomKey(web::DomKey{true, "Insert", "Insert"}, translated_);
            web::TranslateDomKey(web::DomKey{false, "Insert", "Insert"}, translated_);
            web::TranslateDomKey(web::DomKey{false, "Shift", "ShiftLeft"}, translated_);
            queue_.insert(queue_.end(), translated_.begin(), translated_.end());
            continue;
        case Resize:
            placeMain_ = true;
            resized_ = true;
            continue;
        default:
            continue;
        }
        // The press that closed the notice stays on it until its release.
        if (pressOnNotice_) {
            ev.x = noticePoint_.x;
            ev.y = noticePoint_.y;
            if (ev.type == InputEvent::LButtonUp || ev.type == InputEvent::RButtonUp) {
                ev.type = InputEvent::LButtonUp;
                pressOnNotice_ = false;
            }
        }
        queue_.push_back(ev);
    }
    return true;
}

bool WebBackend::main_window_placed(InputEvent& ev)
{
    if (!placeMain_) return false;
    HWND tops[16];
    const int n = platform_top_level_windows(tops, 16);
    for (int i = 0; i < n; ++i) {
        TopLevelInfo info;
        if (!platform_top_level_info(tops[i], &info) || !info.application) continue;
        placeMain_ = false;
        if (info.iconic || (info.rect.left == 0 && info.rect.top == 0)) return false;
        ev = InputEvent{};
        ev.type = InputEvent::WindowMoved;
        ev.window = tops[i];
        return true;
    }
    // Not shown yet: asked again at the next event.
    return false;
}

SIZE WebBackend::screen_size()
{
    if (!reuseReading_ || !screenKnown_) {
        const int packed = qkt_page_screen_size();
        screen_ = SIZE{packed >> 16, packed & 0xFFFF};
        screenKnown_ = true;
    }
    return screen_;
}

bool WebBackend::next_event(InputEvent& ev, std::uint64_t deadline_ms)
{
    for (;;) {
        if (main_window_placed(ev)) return true;
        if (take_page_events()) {
            ev = queue_.front();
            queue_.pop_front();
            return true;
        }
        if (resized_) {
            // The pump presents the screen at its new size before it waits again.
            resized_ = false;
            platform_post_task([] {});
            return false;
        }
        const std::uint64_t now = now_ms();
        if (deadline_ms <= now) {
            // A poll between two lines of a running program: now and then the
            // page gets its turn, then what it queued is taken.
            if (now - lastYield_ < kYieldMs) return false;
            page_runs();
            qkt_page_yield();
            lastYield_ = now_ms();
            if (take_page_events()) continue;
            return false;
        }
        const double timeout = deadline_ms == kForever ? -1.0 : static_cast<double>(deadline_ms - now);
        page_runs();
        qkt_page_wait(timeout);
        lastYield_ = now_ms();
    }
}

void WebBackend::present(const std::uint32_t* pixels, int width, int height, int stride, const RECT& dirty)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width) return;
    // How far right and down the windows reach: the page shows a window
    // larger than the screen (the help on a phone) whole, smaller.
    POINT reach{0, 0};
    HWND tops[16];
    const int n = platform_top_level_windows(tops, 16);
    for (int i = 0; i < n; ++i) {
        TopLevelInfo info;
        if (!platform_top_level_info(tops[i], &info) || info.iconic) continue;
        reach.x = std::max(reach.x, static_cast<LONG>(info.rect.right));
        reach.y = std::max(reach.y, static_cast<LONG>(info.rect.bottom));
    }
    if (reach.x != reach_.x || reach.y != reach_.y) {
        reach_ = reach;
        qkt_page_windows_reach(reach.x, reach.y);
        page_runs();
    }
    const int left = std::clamp(static_cast<int>(dirty.left), 0, width);
    const int top = std::clamp(static_cast<int>(dirty.top), 0, height);
    const int right = std::clamp(static_cast<int>(dirty.right), left, width);
    const int bottom = std::clamp(static_cast<int>(dirty.bottom), top, height);
    qkt_page_present(pixels, width, height, stride, left, top, right, bottom);
}

void WebBackend::beep(unsigned)
{
    ++beeps_;
    qkt_page_beep();
}

int WebBackend::answer_box(HWND, const char* text, const char* caption, UINT)
{
    // Null texts are stored as empty, since a std::string cannot be built from a null pointer.
    boxes_.push_back(Box{caption ? caption : "", text ? text : ""});
    return 0;
}

void WebBackend::set_title(const char* text)
{
    if (text) qkt_page_set_title(text);
}

bool WebBackend::set_text(const std::string& text)
{
    if (!qkt_page_clipboard_write(text.c_str())) return false;
    // Follows only a write the page accepted, so a refused copy leaves the last known text.
    clipboard_ = text;
    return true;
}

std::string WebBackend::text()
{
    char* text = qkt_page_clipboard_text();
    // Not permitted to read: nothing is known of it.
    if (!text) return {};
    // The page's string belongs to the caller, so it is copied and then freed.
    clipboard_ = text;
    std::free(text);
    return clipboard_;
}

void WebBackend::file_replaced(const char* path)
{
    if (!path || !s_active) return;
    // The path must match the constructor's string exactly to count as the settings file; any
    // other path has the programs kept.
    if (s_active->settingsFile_ == path)
        qkt_page_keep_settings(path);
    else
        qkt_page_keep_programs();
}

}  // namespace qkt
