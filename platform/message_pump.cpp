// Messages: SendMessage calls the procedure at once; PostMessage appends to the
// one application queue; the pump takes, in this order, a posted message (and
// the quit request), an input event, a WM_PAINT, a due WM_TIMER, and with none
// of them presents the screen and waits for the back-end.
#include "platform/message_pump.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/paint.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/timers.h"
#include "platform/window.h"

namespace qkt::detail {

Area<Queue> g_queue;

namespace {

// Counts waiting messages only: PostMessage leaves out the taken entries before postedHead and
// returns FALSE once this many wait.
constexpr std::size_t kMaxPosted = 10000;
// Deep enough for any real nesting, shallow enough never to run out of stack.
constexpr int kMaxSendDepth = 2000;

void ErasePosted(std::size_t i)
{
    if (i == g_queue->postedHead)
        ++g_queue->postedHead;
    else
        g_queue->posted.erase(g_queue->posted.begin() + static_cast<std::ptrdiff_t>(i));
    if (g_queue->postedHead == g_queue->posted.size()) {
        g_queue->posted.clear();
        g_queue->postedHead = 0;
    } else if (g_queue->postedHead > 64 && g_queue->postedHead * 2 > g_queue->posted.size()) {
        g_queue->posted.erase(g_queue->posted.begin(), g_queue->posted.begin() + static_cast<std::ptrdiff_t>(g_queue->postedHead));
        g_queue->postedHead = 0;
    }
}

MSG Make(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{h, message, wParam, lParam, static_cast<DWORD>(Now()), g_input->cursor};
}

bool Take(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    for (;;) {
        for (std::size_t i = g_queue->postedHead; i < g_queue->posted.size(); ++i) {
            const MSG& m = g_queue->posted[i];
            if (!MatchesFilter(m.hwnd, m.message, filter, filterMin, filterMax)) continue;
            *msg = m;
            if (remove) ErasePosted(i);
            return true;
        }
        if (g_queue->quit && MatchesFilter(0, WM_QUIT, 0, filterMin, filterMax)) {
            *msg = Make(0, WM_QUIT, static_cast<WPARAM>(g_queue->quitCode), 0);
            if (remove) g_queue->quit = false;
            return true;
        }
        // One reading of the clock for the poll and the timers: a poll that
        // finds nothing takes no time worth a timer (a virtual clock moves
        // only with work, which comes back here as Again).
        const std::uint64_t now = Now();
        switch (TakeInput(msg, filter, filterMin, filterMax, remove, now)) {
        case InputResult::Message: return true;
        case InputResult::Again: continue;
        case InputResult::None: break;
        }
        if (MatchesFilter(filter, WM_PAINT, filter, filterMin, filterMax)) {
            if (const HWND h = FindWindowToPaint(filter)) {
                *msg = Make(h, WM_PAINT, 0, 0);
                return true;
            }
        }
        g_queue->lastNow = now;
        if (DueTimer t; TakeDueTimer(now, filter, filterMin, filterMax, remove, &t)) {
            *msg = Make(t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
            return true;
        }
        return false;
    }
}

}  // namespace

bool MatchesFilter(HWND msgWnd, UINT message, HWND filter, UINT filterMin, UINT filterMax)
{
    if (filter && msgWnd != filter) return false;
    // A range of 0 to 0 lets every message through; otherwise both ends are included.
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool RunPostedTask()
{
    if (g_queue->tasks.empty()) return false;
    // Taken off first: the work may post more, or pump in a loop of its own.
    std::function<void()> work = std::move(g_queue->tasks.front());
    g_queue->tasks.pop_front();
    if (work) work();
    return true;
}

void RemovePostedMessages(HWND h)
{
    auto first = g_queue->posted.begin() + static_cast<std::ptrdiff_t>(g_queue->postedHead);
    g_queue->posted.erase(std::remove_if(first, g_queue->posted.end(), [h](const MSG& m) { return m.hwnd == h; }), g_queue->posted.end());
    if (g_queue->postedHead >= g_queue->posted.size()) {
        g_queue->posted.clear();
        g_queue->postedHead = 0;
    }
}

}  // namespace qkt::detail

void qkt::platform_post_task(std::function<void()> work)
{
    qkt::detail::g_queue->tasks.push_back(std::move(work));
}

using namespace qkt::detail;

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        const std::vector<HWND> tops = g_wm->topLevels;
        for (HWND t : tops) SendMessage(t, message, wParam, lParam);
        return 0;
    }
    Window* w = Win(hWnd);
    if (!w || g_queue->sendDepth >= kMaxSendDepth) return 0;
    const WNDPROC proc = w->proc;
    ++g_queue->sendDepth;
    const LRESULT r = proc ? proc(hWnd, message, wParam, lParam) : DefWindowProc(hWnd, message, wParam, lParam);
    --g_queue->sendDepth;
    return r;
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        for (std::size_t i = 0; i < g_wm->topLevels.size(); ++i) PostMessage(g_wm->topLevels[i], message, wParam, lParam);
        return TRUE;
    }
    if (!Win(hWnd) || g_queue->posted.size() - g_queue->postedHead >= kMaxPosted) return FALSE;
    g_queue->posted.push_back(MSG{hWnd, message, wParam, lParam, static_cast<DWORD>(Now()), g_input->cursor});
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    g_queue->quit = true;
    g_queue->quitCode = exitCode;
}

BOOL GetMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax)
{
    if (!msg) return FALSE;
    for (;;) {
        if (Take(msg, hWnd, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        if (!g_session->backend) {
            // Nothing can ever arrive.
            *msg = MSG{0, WM_QUIT, 0, 0, 0, g_input->cursor};
            return FALSE;
        }
        PresentIfChanged();
        qkt::InputEvent ev;
        if (g_session->backend->next_event(ev, NextTimerDue())) {
            if (g_input->eventsHead == g_input->events.size()) {
                g_input->events.clear();
                g_input->eventsHead = 0;
            }
            g_input->events.push_back(ev);
        }
    }
}

BOOL PeekMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    if (!msg) return FALSE;
    if (Take(msg, hWnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0)) return TRUE;
    // Nothing was there: the clock the queue was last asked by is a moment old.
    PresentPaced(g_queue->lastNow);
    return FALSE;
}

BOOL TranslateMessage(const MSG*)
{
    // The back-ends deliver characters as events of their own.
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg) return 0;
    // The id must fit a UINT before the cast, or 0x100000001 would pass as timer 1. A WM_TIMER
    // whose lParam is no known timer procedure goes on to the window as an ordinary message.
    if (msg->message == WM_TIMER && msg->lParam && msg->wParam <= 0xFFFFFFFFu &&
        IsTimerProc(msg->hwnd, static_cast<UINT>(msg->wParam), msg->lParam)) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), GetTickCount());
        return 0;
    }
    if (!Win(msg->hwnd)) return 0;
    if (msg->message == WM_PAINT) {
        // Goes through PaintNow rather than straight to SendMessage, so the frame is brought up to
        // date and an area the window leaves invalid is cleared.
        PaintNow(msg->hwnd);
        return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
