// Timers keyed by (window, id). Internal to platform/.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qkt::detail {

std::uint64_t NextTimerDue();
struct DueTimer {
    HWND hwnd = 0;
    UINT id = 0;
    TIMERPROC proc = nullptr;
};
// The due timer that fires first; remove: it is next due a period later.
bool TakeDueTimer(std::uint64_t now, HWND filter, UINT filterMin, UINT filterMax, bool remove, DueTimer* out);
void KillWindowTimers(HWND h);
bool IsTimerProc(HWND h, UINT id, LPARAM proc);

}  // namespace qkt::detail
