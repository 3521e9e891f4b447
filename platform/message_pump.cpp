// Messages: SendMessage calls the procedure at once; PostMessage appends to the
// one application queue; the pump takes, in this order, a posted message (and
// the quit request), an input event, a WM_PAINT, a due WM_TIMER, and with none
// of them presents the screen and waits for the back-end.
#include <algorithm>

#include "platform/platform_state.h"

namespace qkt::detail {

namespace {

// Counts waiting messages only: PostMessage leaves out the taken entries before postedHead and
// returns FALSE once this many wait.
constexpr std::size_t kMaxPosted = 10000;
// Deep enough for any real nesting, shallow enough never to run out of stack.
constexpr int kMaxSendDepth = 2000;

// Taking the head only moves postedHead, so reading in order shifts nothing; a filtered take from
// further back closes the gap with an erase. The index counts from the start of g.posted, and
// indexes and references into it are stale afterwards.
void ErasePosted(std::size_t i)
{
    if (i == g.postedHead)
        ++g.postedHead;
    else
        g.posted.erase(g.posted.begin() + static_cast<std::ptrdiff_t>(i));
    if (g.postedHead == g.posted.size()) {
        g.posted.clear();
        g.postedHead = 0;
    } else if (g.postedHead > 64 && g.postedHead * 2 > g.posted.size()) {
        // Drops the taken entries once they are more than half of the vector: with 129 entries and
        // postedHead at 65, 130 > 129, so 65 go and 64 stay.
        g.posted.erase(g.posted.begin(), g.posted.begin() + static_cast<std::ptrdiff_t>(g.postedHead));
        g.postedHead = 0;
    }
}

MSG Make(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{h, message, wParam, lParam, static_cast<DWORD>(Now()), g.cursor};
}

// Fills msg with the first match and returns true, or returns false without waiting. With remove
// false, a posted message, the quit request or a timer stays for the next call.
bool Take(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    for (;;) {
        for (std::size_t i = g.postedHead; i < g.posted.size(); ++i) {
            const MSG& m = g.posted[i];
            if (!MatchesFilter(m.hwnd, m.message, filter, filterMin, filterMax)) continue;
            *msg = m;
            if (remove) ErasePosted(i);
            return true;
        }
        // Tested with window 0 on both sides, so a window filter does not hold the quit request
        // back, but a message range without WM_QUIT does.
        if (g.quit && MatchesFilter(0, WM_QUIT, 0, filterMin, filterMax)) {
            *msg = Make(0, WM_QUIT, static_cast<WPARAM>(g.quitCode), 0);
            if (remove) g.quit = false;
            return true;
        }
        switch (TakeInput(msg, filter, filterMin, filterMax, remove)) {
        case InputResult::Message: return true;
        // Restarts the outer loop, so messages posted in the meantime are taken before more input.
        case InputResult::Again: continue;
        case InputResult::None: break;
        }
        // The filter stands on both sides, so only the message range is tested here;
        // FindWindowToPaint applies the window. remove plays no part: WM_PAINT comes again until
        // the area is validated.
        if (MatchesFilter(filter, WM_PAINT, filter, filterMin, filterMax)) {
            if (const HWND h = FindWindowToPaint(filter)) {
                *msg = Make(h, WM_PAINT, 0, 0);
                return true;
            }
        }
        const std::uint64_t now = Now();
        const int t = FindDueTimer(now, filter, filterMin, filterMax);
        if (t >= 0) {
            Timer& timer = g.timers[static_cast<std::size_t>(t)];
            *msg = Make(timer.hwnd, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc));
            // Counted from now, not from the old due time, so missed periods do not pile up: due
            // at 1000 with period 100, taken at 1350, it is next due at 1450.
            if (remove) timer.due = now + timer.period;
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
    if (g.tasks.empty()) return false;
    // Taken off first: the work may post more, or pump in a loop of its own.
    std::function<void()> work = std::move(g.tasks.front());
    g.tasks.pop_front();
    if (work) work();
    return true;
}

void RemovePostedMessages(HWND h)
{
    auto first = g.posted.begin() + static_cast<std::ptrdiff_t>(g.postedHead);
    // Starts at postedHead and keeps the order of the messages that stay.
    g.posted.erase(std::remove_if(first, g.posted.end(), [h](const MSG& m) { return m.hwnd == h; }), g.posted.end());
    if (g.postedHead >= g.posted.size()) {
        g.posted.clear();
        g.postedHead = 0;
    }
}

}  // namespace qkt::detail

void qkt::platform_post_task(std::function<void()> work)
{
    qkt::detail::g.tasks.push_back(std::move(work));
}

using namespace qkt::detail;

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        // A copy, because the procedures called may create or destroy top-level windows; a handle
        // destroyed meanwhile gets 0 from the nested call.
        const std::vector<HWND> tops = g.topLevels;
        for (HWND t : tops) SendMessage(t, message, wParam, lParam);
        return 0;
    }
    Window* w = Win(hWnd);
    if (!w || g.sendDepth >= kMaxSendDepth) return 0;
    const WNDPROC proc = w->proc;
    ++g.sendDepth;
    // The procedure may destroy its window, so w is not used after this call.
    const LRESULT r = proc ? proc(hWnd, message, wParam, lParam) : DefWindowProc(hWnd, message, wParam, lParam);
    --g.sendDepth;
    return r;
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        for (std::size_t i = 0; i < g.topLevels.size(); ++i) PostMessage(g.topLevels[i], message, wParam, lParam);
        return TRUE;
    }
    if (!Win(hWnd) || g.posted.size() - g.postedHead >= kMaxPosted) return FALSE;
    g.posted.push_back(MSG{hWnd, message, wParam, lParam, static_cast<DWORD>(Now()), g.cursor});
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    // A flag, not a queue entry: messages already posted are taken first, and a second call before
    // it is taken just replaces the exit code.
    g.quit = true;
    g.quitCode = exitCode;
}

BOOL GetMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax)
{
    if (!msg) return FALSE;
    for (;;) {
        if (Take(msg, hWnd, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        if (!g.backend) {
            // Nothing can ever arrive.
            *msg = MSG{0, WM_QUIT, 0, 0, 0, g.cursor};
            return FALSE;
        }
        PresentIfChanged();
        qkt::InputEvent ev;
        // The wait is bounded by the next timer; when no event comes, the loop lets Take look
        // again.
        if (g.backend->next_event(ev, NextTimerDue())) {
            if (g.inputHead == g.input.size()) {
                g.input.clear();
                g.inputHead = 0;
            }
            g.input.push_back(ev);
        }
    }
}

BOOL PeekMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    if (!msg) return FALSE;
    if (Take(msg, hWnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0)) return TRUE;
    PresentPaced();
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
