#include "shell/headless/headless_backend.h"

#include <algorithm>
#include <utility>

namespace qkt {

void HeadlessBackend::schedule(std::uint64_t at_ms, std::function<void()> work)
{
    auto pos = std::upper_bound(work_.begin(), work_.end(), at_ms,
                                [](std::uint64_t t, const Work& w) { return t < w.at; });
    work_.insert(pos, Work{at_ms, std::move(work), false});
}

void HeadlessBackend::schedule_idle(std::uint64_t at_ms, std::function<void()> work)
{
    auto pos = std::upper_bound(work_.begin(), work_.end(), at_ms,
                                [](std::uint64_t t, const Work& w) { return t < w.at; });
    work_.insert(pos, Work{at_ms, std::move(work), true});
}

void HeadlessBackend::push_input(const InputEvent& ev)
{
    input_.push_back(Input{ev, nullptr});
}

void HeadlessBackend::push_input_source(std::function<bool(InputEvent&)> next)
{
    input_.push_back(Input{InputEvent{}, std::move(next)});
}

void HeadlessBackend::queue_answer(int id)
{
    answers_.push_back(id);
}

bool HeadlessBackend::next_event(InputEvent& ev, std::uint64_t deadline_ms)
{
    while (!input_.empty()) {
        Input& front = input_.front();
        if (front.source && front.source(ev)) return true;
        if (!front.source) ev = front.ev;
        const bool taken = !front.source;
        input_.pop_front();
        if (taken) return true;
    }
    // A deadline past the clock means the pump would wait: it is idle. A poll
    // (deadline at or before the clock) takes no idle work.
    const bool idle = deadline_ms > clock_;
    if (!work_.empty() && work_.front().at <= deadline_ms && (idle || !work_.front().idle)) {
        clock_ = std::max(clock_, work_.front().at);
        platform_post_task(std::move(work_.front().fn));
        work_.pop_front();
        return false;
    }
    if (deadline_ms == kForever) {
        // Nothing will ever happen again: end the program as its user would.
        ev = InputEvent{};
        ev.type = InputEvent::Quit;
        return true;
    }
    clock_ = std::max(clock_, deadline_ms);
    return false;
}

int DefaultBoxAnswer(UINT style)
{
    switch (style & 0x0F) {
    case MB_OKCANCEL: return IDOK;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    default: return IDOK;
    }
}

namespace {
bool AnswerFits(int answer, UINT style)
{
    switch (style & 0x0F) {
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    default: return answer == IDOK;
    }
}
}  // namespace

int HeadlessBackend::answer_box(HWND, const char* text, const char* caption, UINT style)
{
    int answer = DefaultBoxAnswer(style);
    if (!answers_.empty()) {
        // A queued answer belongs to the next box; one its buttons cannot give
        // is taken as the default button.
        if (AnswerFits(answers_.front(), style)) answer = answers_.front();
        answers_.pop_front();
    }
    boxes_.push_back(Box{caption ? caption : "", text ? text : "", style, answer});
    return answer;
}

}  // namespace qkt
