// A back-end with only the core calls of the contract (no automation, no
// tasks, no views) runs the whole calculator: the keys it delivers are
// calculated and shown.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "display/display.h"
#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "platform/backend.h"

namespace {

class CoreOnlyBackend : public qkt::Backend {
public:
    explicit CoreOnlyBackend(const std::string& typed)
    {
        for (const char c : typed) {
            qkt::InputEvent ev;
            ev.type = qkt::InputEvent::Char;
            ev.key = static_cast<unsigned char>(c);
            events_.push_back(ev);
        }
    }

    std::string shown;  // the display when the keys were done and the calculator waited
    int presents = 0;

    std::uint64_t now_ms() override { return clock_; }
    bool next_event(qkt::InputEvent& ev, std::uint64_t deadline_ms) override
    {
        if (!events_.empty()) {
            ev = events_.front();
            events_.pop_front();
            return true;
        }
        if (deadline_ms <= clock_) return false;
        // Waiting with nothing left to type: look, then close as a user would.
        if (shown.empty()) shown = CALC_InspectDisplay().szDisplay;
        ev = qkt::InputEvent{};
        ev.type = qkt::InputEvent::Quit;
        return true;
    }
    void present(const std::uint32_t*, int, int, int, const RECT&) override { ++presents; }
    void beep(unsigned) override {}

private:
    std::uint64_t clock_ = 0;
    std::deque<qkt::InputEvent> events_;
};

TEST(CoreOnlyBackend, RunsTheCalculator)
{
    CoreOnlyBackend backend("\x1b" "2+3=");
    CALC_ResetAll();
    qkt::platform_start(&backend);
    char commandLine[] = "";
    WinMain(1, 0, commandLine, SW_SHOWNORMAL);
    qkt::platform_stop();
    CALC_ResetAll();
    EXPECT_EQ(backend.shown, "+5.0000");
    EXPECT_GT(backend.presents, 0);
}

}  // namespace
