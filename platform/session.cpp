// Start and stop of the platform layer: a stop resets every area, so a stop
// followed by a start begins from nothing.
#include "platform/clipboard.h"
#include "platform/session.h"
#include "platform/extensions.h"

#include "platform/controls_internal.h"
#include "platform/screen.h"

namespace qkt::detail {

namespace {
// Constant-initialised, so it is there before any Area links itself in.
AreaLink* s_areas = nullptr;
}  // namespace

AreaLink::AreaLink() : next_(s_areas) { s_areas = this; }

void ResetAreas()
{
    // The screen's pixels are kept for the next start (a fuzzer starts
    // thousands a second); the next start fills them anew.
    std::vector<std::uint32_t> pixels = std::move(g_screen->pixels);
    for (AreaLink* a = s_areas; a; a = a->next_) a->reset();
    g_screen->pixels = std::move(pixels);
}

Area<Session> g_session;

std::uint64_t Now()
{
    return g_session->backend ? g_session->backend->now_ms() : 0;
}

}  // namespace qkt::detail

namespace qkt {

void platform_start(Backend* backend, Automation* automation)
{
    detail::ResetAreas();
    detail::g_session->backend = backend;
    detail::g_session->automation = automation;
    detail::EnsureControlClasses();
}

void platform_stop()
{
    // Windows (with their controls' state), timers, the queue, GDI objects,
    // memory blocks, classes, menus and atoms: no window procedure runs any more.
    detail::ResetAreas();
    platform_set_clipboard(nullptr);
}

NumberSigns platform_number_signs()
{
    return detail::g_session->backend ? detail::g_session->backend->number_signs() : NumberSigns{};
}

Backend* platform_backend()
{
    return detail::g_session->backend;
}

void platform_end_session()
{
    detail::g_session->ending = true;
}

Automation* platform_automation()
{
    return detail::g_session->automation;
}

}  // namespace qkt
