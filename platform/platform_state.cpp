// Start and stop of the platform layer: everything it holds lives in one
// record, so a stop followed by a start begins from nothing.
#include "platform/clipboard.h"
#include "platform/controls_internal.h"
#include "platform/menu_internal.h"
#include "platform/platform_state.h"

namespace qkt::detail {

State g;

std::uint64_t Now()
{
    return g.backend ? g.backend->now_ms() : 0;
}

}  // namespace qkt::detail

namespace qkt {

void platform_start(Backend* backend, Automation* automation)
{
    if (detail::g.backend) platform_stop();
    // The screen's pixels are kept for the next start (a fuzzer starts
    // thousands a second); the next start fills them anew.
    std::vector<std::uint32_t> screen = std::move(detail::g.screen);
    detail::g = detail::State{};
    detail::g.screen = std::move(screen);
    detail::g.backend = backend;
    detail::g.automation = automation;
    detail::ResetControls();
    detail::EnsureControlClasses();
}

void platform_stop()
{
    // Windows, timers, the queue, GDI objects, memory blocks, classes and the
    // fonts go with the record; no window procedure runs any more.
    // The screen's pixels are kept for the next start (a fuzzer starts
    // thousands a second); the next start fills them anew.
    std::vector<std::uint32_t> screen = std::move(detail::g.screen);
    detail::g = detail::State{};
    detail::g.screen = std::move(screen);
    detail::menus_reset();
    detail::ResetControls();
    platform_set_clipboard(nullptr);
}

Backend* platform_backend()
{
    return detail::g.backend;
}

Automation* platform_automation()
{
    return detail::g.automation;
}

}  // namespace qkt
