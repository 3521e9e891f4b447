// Timers keyed by (window, id) on the back-end's clock. They fire only from
// the pump: one WM_TIMER per due timer, however many periods went by.
#include "platform/timers.h"

#include "platform/input.h"
#include "platform/session.h"
#include "platform/window.h"

namespace qkt::detail {

namespace {

struct Timer {
    bool live = false;
    HWND hwnd = 0;
    UINT id = 0;
    UINT period = 0;
    std::uint64_t due = 0;
    TIMERPROC proc = nullptr;
};

struct TimerTable {
    std::vector<Timer> timers;
    UINT nextFreeId = 1;  // timers without window
};
Area<TimerTable> s_timers;

constexpr std::size_t kMaxTimers = 1024;

// Matches live entries only, since killed timers stay in the table as free slots.
Timer* Find(HWND h, UINT id)
{
    for (Timer& t : s_timers->timers)
        if (t.live && t.hwnd == h && t.id == id) return &t;
    return nullptr;
}

}  // namespace

std::uint64_t NextTimerDue()
{
    std::uint64_t next = kForever;
    for (const Timer& t : s_timers->timers)
        if (t.live && t.due < next) next = t.due;
    return next;
}

bool TakeDueTimer(std::uint64_t now, HWND filter, UINT filterMin, UINT filterMax, bool remove, DueTimer* out)
{
    Timer* best = nullptr;
    for (Timer& t : s_timers->timers) {
        if (!t.live || t.due > now || !MatchesFilter(t.hwnd, WM_TIMER, filter, filterMin, filterMax)) continue;
        // The strict comparison lets the earlier slot win when two timers are due at the same
        // time.
        if (!best || t.due < best->due) best = &t;
    }
    if (!best) return false;
    *out = DueTimer{best->hwnd, best->id, best->proc};
    // Counted from now, not from the missed time: a period of 100 due at 1000 and taken at 1350 is
    // next due at 1450. Without remove, due stays and the next call can find the same timer again.
    if (remove) best->due = now + best->period;
    return true;
}

void KillWindowTimers(HWND h)
{
    for (Timer& t : s_timers->timers)
        if (t.live && t.hwnd == h) t.live = false;
}

// True only while the timer is live and was set with this very procedure, so a value left from a
// killed or replaced timer does not match.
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
        while (Find(0, s_timers->nextFreeId) || s_timers->nextFreeId == 0) ++s_timers->nextFreeId;
        id = s_timers->nextFreeId++;
    }
    // A period of 0 would leave the timer due again at the very moment it was taken.
    const UINT period = elapseMs ? elapseMs : 1;
    // Setting an existing (window, id) again overwrites it in place and restarts its period;
    // otherwise a dead slot is reused before the table grows.
    Timer* t = Find(hWnd, id);
    if (!t) {
        for (Timer& free : s_timers->timers)
            if (!free.live) {
                t = &free;
                break;
            }
    }
    if (!t) {
        if (s_timers->timers.size() >= kMaxTimers) return 0;
        t = &s_timers->timers.emplace_back();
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
    // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
    return static_cast<DWORD>(Now());
}
