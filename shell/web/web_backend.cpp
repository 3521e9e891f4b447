/*
 * Joins the calculator to the page's JavaScript. Input is pulled: next_event has take_page_events
 * fetch page events one by one, turns them into InputEvents in queue_ and hands out the front one,
 * suspending in the page while there is none. Output goes straight to the page's functions, while
 * boxes, beeps and clipboard text are also recorded for the accessors. File writes arrive through
 * a static hook, which finds the object by s_active.
 */
#include "shell/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/files.h"
#include "shell/web/web_keys.h"

// The page's half (web_library.js).
extern "C" {
int qkt_page_take_event(int* fields, char* key, int keySize, char* code, int codeSize);
int qkt_page_wait(double timeoutMs);
void qkt_page_yield();
void qkt_page_present(const std::uint32_t* pixels, int width, int height, int stride, int left, int top, int right,
                      int bottom);
void qkt_page_beep();
void qkt_page_set_title(const char* latin1);
void qkt_page_keep_settings(const char* path);
void qkt_page_keep_programs();
char* qkt_page_clipboard_text();
int qkt_page_clipboard_write(const char* utf8);
}

namespace qkt {

namespace {

// A program that runs without waiting gives the page a turn this often, so
// that it takes input and shows frames.
constexpr std::uint64_t kYieldMs = 15;

// What qkt_page_take_event gives: the kind, then its fields.
enum PageEvent { None, Move, LeftDown, LeftUp, RightDown, RightUp, KeyDown, KeyUp, Paste };
// Indexes into the array the page fills; the order here and in qkt_page_take_event must change
// together.
enum PageField { X, Y, Repeat, Ctrl, Alt, FieldCount };

WebBackend* s_active = nullptr;

}  // namespace

WebBackend::WebBackend(std::string settingsFile) : settingsFile_(std::move(settingsFile))
{
    s_active = this;
    SetFileReplacedHook(&WebBackend::file_replaced);
}

WebBackend::~WebBackend()
{
    SetFileReplacedHook(nullptr);
    // Cleared only if it still points here, so that a back-end made later stays the active one.
    if (s_active == this) s_active = nullptr;
}

WebBackend* WebBackend::active()
{
    return s_active;
}

std::uint64_t WebBackend::now_ms()
{
    return static_cast<std::uint64_t>(emscripten_get_now());
}

// Fetches only while queue_ is empty, so events already translated go out first. One page event
// can give several, as a key press gives KeyDown and Char, or none, as for a key the translation
// doesn't know; then the loop asks for the next.
bool WebBackend::take_page_events()
{
    while (queue_.empty()) {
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
        case LeftDown:
            ev.type = InputEvent::LButtonDown;
            break;
        case LeftUp:
            ev.type = InputEvent::LButtonUp;
            break;
        case RightDown:
            ev.type = InputEvent::RButtonDown;
            break;
        case RightUp:
            ev.type = InputEvent::RButtonUp;
            break;
        case KeyDown:
        case KeyUp: {
            translated_.clear();
            web::TranslateDomKey(web::DomKey{kind == KeyDown, key, code, f[Repeat] != 0, f[Ctrl] != 0, f[Alt] != 0},
                                 translated_);
            queue_.insert(queue_.end(), translated_.begin(), translated_.end());
            // The translated events are already queued; going on to the push below would add ev,
            // which has no type set here.
            continue;
        }
        case Paste:
            // Typed as the keys of a paste: Shift+Insert.
            translated_.clear();
            // Shift goes down before Insert and comes up after it, so the paste leaves no key
            // held.
            web::TranslateDomKey(web::DomKey{true, "Shift", "ShiftLeft"}, translated_);
            web::TranslateDomKey(web::DomKey{true, "Insert", "Insert"}, translated_);
            web::TranslateDomKey(web::DomKey{false, "Insert", "Insert"}, translated_);
            web::TranslateDomKey(web::DomKey{false, "Shift", "ShiftLeft"}, translated_);
            queue_.insert(queue_.end(), translated_.begin(), translated_.end());
            continue;
        default:
            continue;
        }
        queue_.push_back(ev);
    }
    return true;
}

// Queued input wins over the deadline: even a deadline already past returns a waiting event. False
// means that the deadline has come and nothing is there.
bool WebBackend::next_event(InputEvent& ev, std::uint64_t deadline_ms)
{
    for (;;) {
        if (take_page_events()) {
            ev = queue_.front();
            queue_.pop_front();
            return true;
        }
        const std::uint64_t now = now_ms();
        // With lastYield_ at 90, a poll at 100 returns at once, and one at 105 yields to the page
        // first.
        if (deadline_ms <= now) {
            // A poll between two lines of a running program: now and then the
            // page gets its turn, then what it queued is taken.
            if (now - lastYield_ < kYieldMs) return false;
            qkt_page_yield();
            // Read again because the page's turn takes time; the next interval counts from its
            // end.
            lastYield_ = now_ms();
            if (take_page_events()) continue;
            return false;
        }
        // -1 stands for no time limit; otherwise the time left is passed, 300 for a deadline of
        // 1500 at 1200.
        const double timeout = deadline_ms == kForever ? -1.0 : static_cast<double>(deadline_ms - now);
        qkt_page_wait(timeout);
        // A wait gives the page its turn as well, so it counts as a yield. The loop then checks
        // events and clock afresh, so waking early does no harm.
        lastYield_ = now_ms();
    }
}

void WebBackend::present(const std::uint32_t* pixels, int width, int height, int stride, const RECT& dirty)
{
    // stride is compared with width, so it counts pixels, not bytes.
    if (!pixels || width <= 0 || height <= 0 || stride < width) return;
    const int left = std::clamp(static_cast<int>(dirty.left), 0, width);
    const int top = std::clamp(static_cast<int>(dirty.top), 0, height);
    // Clamping from left keeps right from falling below it: 50 to 20 becomes the empty 50 to 50,
    // and -5 to 700 on a width of 640 becomes 0 to 640.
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
