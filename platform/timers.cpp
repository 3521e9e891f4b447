// Timers keyed by (window, id) on the back-end's clock. They fire only from
// the pump: one WM_TIMER per due timer, however many periods went by.
#include "platform/platform_state.h"

namespace qkt::detail {

namespace {

constexpr std::size_t kMaxTimers = 1024;

Timer* Find(HWND h, UINT id)
{
    for (Timer& t : g.timers)
        if (t.live && t.hwnd == h && t.id == id) return &t;
    return nullptr;
}

}  // namespace

std::uint64_t NextTimerDue()
{
    std::uint64_t next = kForever;
    for (const Timer& t : g.timers)
        if (t.live && t.due < next) next = t.due;
    return next;
}

int FindDueTimer(std::uint64_t now, HWND filter, UINT filterMin, UINT filterMax)
{
    int best = -1;
    for (std::size_t i = 0; i < g.timers.size(); ++i) {
        const Timer& t = g.timers[i];
        if (!t.live || t.due > now || !MatchesFilter(t.hwnd, WM_TIMER, filter, filterMin, filterMax)) continue;
        if (best < 0 || t.due < g.timers[static_cast<std::size_t>(best)].due) best = static_cast<int>(i);
    }
    return best;
}

void KillWindowTimers(HWND h)
{
    for (Timer& t : g.timers)
        if (t.live && t.hwnd == h) t.live = false;
}

bool IsTimerProc(HWND h, UINT id, LPARAM proc)
{
    const Timer* t = Find(h, id);
    return t && t->proc && reinterpret_cast<LPARAM>(t->proc) == proc;
}

}  // namespace qkt::detail

using namespace qkt::detail;

UINT SetTimer(HWND hWnd, UINT id, UINT elapseMs, TIMERPROC proc)
{
    if (hWnd) {
        if (!Win(hWnd) || id == 0) return 0;
    } else {
        // A timer without window reaches only its procedure; it gets an id of its own.
        if (!proc) return 0;
        while (Find(0, g.nextFreeTimerId) || g.nextFreeTimerId == 0) ++g.nextFreeTimerId;
        id = g.nextFreeTimerId++;
    }
    const UINT period = elapseMs ? elapseMs : 1;
    Timer* t = Find(hWnd, id);
    if (!t) {
        for (Timer& free : g.timers)
            if (!free.live) {
                t = &free;
                break;
            }
    }
    if (!t) {
        if (g.timers.size() >= kMaxTimers) return 0;
        t = &g.timers.emplace_back();
    }
    *t = Timer{true, hWnd, id, period, Now() + period, proc};
    return id;
}

BOOL KillTimer(HWND hWnd, UINT id)
{
    Timer* t = Find(hWnd, id);
    if (!t) return FALSE;
    t->live = false;
    return TRUE;
}

DWORD GetTickCount()
{
    return static_cast<DWORD>(Now());
}
