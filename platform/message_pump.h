// The application queue: posted messages, posted work and the quit request.
// Internal to platform/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/platform.h"
#include "platform/session.h"

namespace qkt::detail {

struct Queue {
    std::vector<MSG> posted;  // [postedHead, end) are waiting
    std::size_t postedHead = 0;
    bool quit = false;
    int quitCode = 0;
    std::deque<std::function<void()>> tasks;  // posted work, run at the pump before further input
    int sendDepth = 0;
    std::uint64_t lastNow = 0;  // the clock as the queue was last found empty
};
extern Area<Queue> g_queue;

void RemovePostedMessages(HWND h);
// Runs the oldest posted task; false when there is none.
bool RunPostedTask();

}  // namespace qkt::detail
