// A back-end without a display: a virtual clock, input and work from a
// script, message boxes answered from a queue and recorded. Used by `qkt keys`
// and the tests, which start the platform with it as back-end and as
// automation; it runs the whole application and knows none of its windows.
// Its clipboard is a string (lent to the platform by whoever starts it).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/backend.h"
#include "platform/clipboard.h"

namespace qkt {

class HeadlessBackend : public Backend, public Automation, public ClipboardService {
public:
    struct Box {
        std::string caption;
        std::string text;
        UINT style;
        int answer;
    };

    // Work to run from the pump once the virtual clock reaches at_ms. Work
    // due at the same time runs in the order it was scheduled, one item per
    // pass of the pump.
    void schedule(std::uint64_t at_ms, std::function<void()> work);
    // Work that waits, once it is due, until the pump has nothing else to do
    // and would wait for input: every paint done, no program running.
    void schedule_idle(std::uint64_t at_ms, std::function<void()> work);
    // Called after each busy step (a program line), after the clock moved.
    void on_busy_step(std::function<void()> hook) { busyHook_ = std::move(hook); }
    // An input event delivered before any further scheduled work.
    void push_input(const InputEvent& ev);
    // Input events made one at a time as they are delivered, in their turn
    // among those pushed, until next returns false.
    void push_input_source(std::function<bool(InputEvent&)> next);
    // The answer (IDYES, IDNO, IDCANCEL, IDOK) of the next message box.
    void queue_answer(int id);
    // Called when a modal dialog is on the screen and its loop about to run.
    void on_dialog_shown(std::function<void(HWND)> hook) { dialogHook_ = std::move(hook); }

    const std::vector<Box>& boxes() const { return boxes_; }
    int beeps() const { return beeps_; }
    int presents() const { return presents_; }

    std::uint64_t now_ms() override { return clock_; }
    bool next_event(InputEvent& ev, std::uint64_t deadline_ms) override;
    void present(const std::uint32_t*, int, int, int, const RECT&) override { ++presents_; }
    void beep(unsigned) override { ++beeps_; }
    bool shows_frames() override { return false; }
    bool shows_screen() override { return showsScreen_; }
    // Nobody looks at the screen at all (a fuzzer): nothing is composed.
    void hide_screen() { showsScreen_ = false; }
    // The user's number signs, as a desktop's locale would give them.
    void set_number_signs(NumberSigns signs) { signs_ = signs; }
    NumberSigns number_signs() override { return signs_; }
    void busy_step() override
    {
        ++clock_;
        if (busyHook_) busyHook_();
    }
    int answer_box(HWND owner, const char* text, const char* caption, UINT style) override;
    void modal_dialog_shown(HWND dlg) override
    {
        if (dialogHook_) dialogHook_(dlg);
    }

    bool set_text(const std::string& text) override
    {
        clipboard_ = text;
        return true;
    }
    std::string text() override { return clipboard_; }

private:
    NumberSigns signs_;
    struct Work {
        std::uint64_t at;
        std::function<void()> fn;
        bool idle = false;
    };
    std::uint64_t clock_ = 0;
    std::deque<Work> work_;  // kept in order of time, then of scheduling
    struct Input {
        InputEvent ev;
        std::function<bool(InputEvent&)> source;  // when set, the events come from it
    };
    std::deque<Input> input_;
    std::deque<int> answers_;
    std::vector<Box> boxes_;
    std::function<void()> busyHook_;
    bool showsScreen_ = true;
    std::function<void(HWND)> dialogHook_;
    std::string clipboard_;
    int beeps_ = 0;
    int presents_ = 0;
};

// The button a box answers with when the script queued no answer.
int DefaultBoxAnswer(UINT style);

}  // namespace qkt
