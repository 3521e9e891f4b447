// The browser back-end: the virtual screen in a <canvas>, the page's pointer
// and key events, performance.now() as the clock, Web Audio for the beep, the
// browser's clipboard. Its waits suspend the program through Asyncify, so the
// page stays alive and nothing runs while nothing happens. The JavaScript
// half is web_library.js.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/backend.h"
#include "platform/clipboard.h"

namespace qkt {

// Also the automation of the page: it lets every box show on the screen and
// lists them for the state that scripts read.
//
// The clipboard: a copy writes through the async clipboard (the editing
// command where that is refused). A paste key or a paste from the browser's
// menu brings its text in the page's paste event; any other paste (the
// system menu's) reads the async clipboard where the browser permits it and
// finds it empty otherwise.
class WebBackend : public Backend, public Automation, public ClipboardService {
public:
    struct Box {
        std::string caption, text;
    };

    // The settings file: kept in the page's local storage, read back into
    // place before the calculator starts.
    explicit WebBackend(std::string settingsFile);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The back-end of the running calculator, nullptr before and after.
    static WebBackend* active();

    const std::vector<Box>& boxes() const { return boxes_; }
    int beeps() const { return beeps_; }
    // The clipboard's text as the page last saw it: copied, pasted or read.
    const std::string& clipboard() const { return clipboard_; }

    // The page's clock. While a program runs, a reading serves the lines
    // that follow it for about a tenth of a millisecond of their work: a
    // reading (performance.now()) costs more than such a line. Anything
    // else (a run's end, a loop that polls for the time) reads it anew.
    std::uint64_t now_ms() override;
    void busy_step() override;
    bool next_event(InputEvent& ev, std::uint64_t deadline_ms) override;
    void present(const std::uint32_t* pixels, int width, int height, int stride, const RECT& dirty) override;
    void beep(unsigned type) override;
    // Boxes are shown on the screen; the state function lists them.
    int answer_box(HWND owner, const char* text, const char* caption, UINT style) override;
    void set_title(const char* text) override;

    // The page's: the part of the viewport right of and below the
    // calculator's top left corner, in calculator pixels. Asked at each
    // poll of a running program, the page's answer serves until the page
    // has run again.
    SIZE screen_size() override;

    bool set_text(const std::string& text) override;
    std::string text() override;

private:
    // The main window back at the screen's top left corner, where the page
    // centres it (the calculator places its boxes and windows from there),
    // as a move the window manager made; false when it is there.
    bool main_window_placed(InputEvent& ev);
    // The first tap or key of a start closes the notice, as a click on it.
    void close_notice_first(InputEvent& ev, const char* code);

    // A settings or program file written: kept in the browser's storage.
    static void file_replaced(const char* path);
    // Takes what the page queued; true when an event is ready.
    bool take_page_events();
    // The page's own work comes next (a wait, a yield, its layout): the
    // clock and the screen's size are asked anew afterwards.
    void page_runs()
    {
        reuseReading_ = false;
        linesLeft_ = 0;
        asksLeft_ = 0;
        screenKnown_ = false;
    }
    // The first press or key of a visit goes to the notice of the start, at
    // *middle: true when this one does.
    bool takes_first_input(POINT* middle);

    std::string settingsFile_;
    std::deque<InputEvent> queue_;
    std::vector<InputEvent> translated_;
    std::vector<Box> boxes_;
    std::string clipboard_;
    int beeps_ = 0;
    std::uint64_t lastYield_ = 0;
    // The page sets it when it queues an event, so that a poll asks it only then.
    int pageQueued_ = 1;
    double reading_ = 0;          // the clock's last reading, in ms
    double windowStart_ = 0;      // the reading of a run's line that the lines after it share
    bool reuseReading_ = false;   // taken at a line of a run, it serves the lines that follow
    unsigned linesLeft_ = 0;      // how many more of them
    unsigned asksLeft_ = 0;       // how many more times the line now running may have it
    unsigned linesPerReading_ = 1;
    // The screen's size as the page last gave it, kept for the polls of a run.
    SIZE screen_{};
    bool screenKnown_ = false;
    bool placeMain_ = true;
    bool resized_ = false;
    bool noticeFirst_ = true;
    bool pressOnNotice_ = false;  // a press that closed the notice, until its release
    POINT noticePoint_{};
    POINT reach_{};  // how far right and down the windows reach, as the page was told
    std::string droppedKey_;  // the code of a key that closed the notice: its release goes too
};

}  // namespace qkt
