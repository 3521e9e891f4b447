// Sending, posting, the order of the pump, timers, quit and destruction.
#include "platform/screen_views.h"
#include "platform/platform_fixture.h"

namespace qkt::test {
namespace {

// Drives recording windows through sends, posts, timers, input and destruction, and checks what
// reaches them and in which order. A test's handler sees a message first and answers it by
// returning true; otherwise the message takes its default course. What arrived is read back from
// the log with Of(). Time is the backend's clock, which moves when a test sets it or when the pump
// waits for a timer, so expected times are exact.
constexpr UINT kDown = WM_USER + 1;
constexpr UINT kPing = WM_USER + 2;

TEST_F(PlatformTest, SendsNestAndReenterTheSameWindow)
{
    const HWND a = Make(0, 0, 0, 10, 10);
    const HWND b = Make(0, 0, 0, 10, 10);
    handler = [&](HWND h, UINT m, WPARAM w, LPARAM, LRESULT* r) {
        if (m == kDown) {
            // Counts down through nested sends to itself, and asks b on the way.
            *r = w == 0 ? 0 : 1 + SendMessage(h, kDown, w - 1, 0) + SendMessage(b, kPing, w, 0);
            return true;
        }
        if (m == kPing) {
            *r = 10 * static_cast<LRESULT>(w);
            return true;
        }
        return false;
    };
    // Each level adds 1 and b's answer of ten times w: level 1 gives 1 + 0 + 10 = 11, level 2
    // gives 1 + 11 + 20 = 32, level 3 gives 1 + 32 + 30 = 63.
    EXPECT_EQ(SendMessage(a, kDown, 3, 0), 3 + 10 + 20 + 30);
    // The innermost ping ran before the outer ones: each handler completes
    // its nested sends before the sender goes on.
    std::vector<WPARAM> pings;
    for (const Got& g : Of(kPing)) pings.push_back(g.wParam);
    EXPECT_EQ(pings, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(PlatformTest, ZeroAndDestroyedHandlesDoNothing)
{
    const HWND w = Make(0, 0, 0, 10, 10);
    EXPECT_EQ(SendMessage(0, kPing, 0, 0), 0);
    EXPECT_FALSE(PostMessage(0, kPing, 0, 0));
    ASSERT_TRUE(DestroyWindow(w));
    log.clear();
    // Answers 99 to everything, so a result of 0 below proves that no window procedure ran.
    handler = [](HWND, UINT, WPARAM, LPARAM, LRESULT* r) {
        *r = 99;
        return true;
    };
    EXPECT_EQ(SendMessage(w, kPing, 0, 0), 0);
    EXPECT_FALSE(PostMessage(w, kPing, 0, 0));
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0u);
    EXPECT_EQ(GetDC(w), 0u);
    EXPECT_TRUE(log.empty());
    // The slot is used again under another handle; the old one stays dead.
    const HWND again = Make(0, 0, 0, 10, 10);
    EXPECT_NE(again, w);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(SendMessage(again, kPing, 0, 0), 99);
}

TEST_F(PlatformTest, PostedMessagesKeepTheirOrderAndFilters)
{
    const HWND w = Make(0, 0, 0, 10, 10);
    for (WPARAM i = 1; i <= 3; ++i) PostMessage(w, kPing, i, 0);
    PostMessage(w, WM_USER + 50, 0, 0);
    MSG msg;
    // PM_NOREMOVE leaves the message queued, so the loop below still finds number 1 first.
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    // The filter reaches past three older messages without disturbing their order.
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 50, WM_USER + 50, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 50);
    for (WPARAM i = 1; i <= 3; ++i) {
        ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.wParam, i);
    }
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(PlatformTest, PumpTakesPostedThenInputThenPaintThenTimer)
{
    const HWND w = Make(WS_VISIBLE, 0, 0, 50, 50);
    Drain();  // the first paint
    // The four sources are made ready in the reverse of the expected order, so order of arrival
    // cannot give the right result by chance. The timer is due exactly at clock 10.
    SetTimer(w, 7, 10, nullptr);
    backend.clock = 10;
    InvalidateRect(w, nullptr, FALSE);
    backend.Input(InputEvent::KeyDown, 0, 0, 'A');
    PostMessage(w, kPing, 0, 0);
    std::vector<UINT> order;
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        // Dispatching is needed for the loop to end: WM_PAINT keeps coming back until the window
        // has painted.
        DispatchMessage(&msg);
    }
    EXPECT_EQ(order, (std::vector<UINT>{kPing, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
}

TEST_F(PlatformTest, TimersRunOnTheVirtualClock)
{
    const HWND w = Make(0, 0, 0, 10, 10);
    EXPECT_EQ(SetTimer(w, 5, 100, nullptr), 5u);
    std::vector<std::uint64_t> fired;
    // Waiting moves the clock to the moment the timer is due, so the clock after the pump is the
    // time of firing.
    auto next = [&] {
        MSG msg;
        EXPECT_TRUE(PumpOne(&msg));
        EXPECT_EQ(msg.message, WM_TIMER);
        EXPECT_EQ(msg.wParam, 5u);
        fired.push_back(backend.clock);
    };
    next();
    next();
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{100, 200}));
    // SetTimer on the same id starts it again from now.
    backend.clock = 250;
    // Had the old period gone on, the next tick would come at 300, not 350.
    SetTimer(w, 5, 100, nullptr);
    next();
    EXPECT_EQ(fired.back(), 350u);
    // Many periods gone by give one WM_TIMER; the next is a period later.
    backend.clock = 1000;
    next();
    EXPECT_EQ(fired.back(), 1000u);
    next();
    // Counted from the late tick at 1000; the old rhythm of 450, 550 and so on would have given
    // 1050.
    EXPECT_EQ(fired.back(), 1100u);
    EXPECT_TRUE(KillTimer(w, 5));
    EXPECT_FALSE(KillTimer(w, 5));
    EXPECT_FALSE(PumpOne());
    EXPECT_TRUE(backend.waitedForever);
    EXPECT_EQ(GetTickCount(), 1100u);
}

void Tick(HWND, UINT, UINT id, DWORD time);
// A timer procedure is a plain function pointer and cannot capture, so Tick leaves its calls here;
// the test clears it first.
std::vector<std::pair<UINT, DWORD>> ticks;
void Tick(HWND, UINT, UINT id, DWORD time) { ticks.emplace_back(id, time); }

TEST_F(PlatformTest, TimerProcedureIsCalledByDispatch)
{
    ticks.clear();
    const HWND w = Make(0, 0, 0, 10, 10);
    SetTimer(w, 3, 40, Tick);
    PumpOne();
    EXPECT_EQ(ticks, (std::vector<std::pair<UINT, DWORD>>{{3, 40}}));
    // The procedure replaces the message: the window itself sees no WM_TIMER.
    EXPECT_TRUE(Of(WM_TIMER).empty());
    // A WM_TIMER whose lParam names no timer of that window calls nothing.
    PostMessage(w, WM_TIMER, 9, reinterpret_cast<LPARAM>(Tick));
    PumpOne();
    EXPECT_EQ(ticks.size(), 1u);
    // With no matching timer the message goes to the window like any other, and the pointer in its
    // lParam is not called.
    EXPECT_EQ(Of(WM_TIMER).size(), 1u);
}

TEST_F(PlatformTest, QuitEndsGetMessageAfterWhatWasPostedBefore)
{
    const HWND w = Make(0, 0, 0, 10, 10);
    PostMessage(w, kPing, 0, 0);
    PostQuitMessage(7);
    MSG msg;
    EXPECT_TRUE(PumpOne(&msg));
    EXPECT_EQ(msg.message, kPing);
    // The pump returns false on the quit yet still fills msg, so the exit code can be read.
    EXPECT_FALSE(PumpOne(&msg));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    // PumpOne also returns false when nothing is left to wait for; this tells the two apart.
    EXPECT_FALSE(backend.waitedForever);
}

TEST_F(PlatformTest, DestroyWindowTakesChildrenAndOwnedPopups)
{
    const HWND parent = Make(WS_VISIBLE, 0, 0, 100, 100);
    const HWND first = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, 1);
    const HWND second = Make(WS_CHILD, 20, 0, 10, 10, parent, 2);
    const HWND grandchild = Make(WS_CHILD, 0, 0, 5, 5, first, 3);
    const HWND popup = Make(WS_POPUP | WS_VISIBLE, 50, 50, 10, 10, parent);
    SetTimer(second, 1, 10, nullptr);
    PostMessage(first, kPing, 0, 0);
    bool parentAliveInChild = false;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
        // A child may still use its parent's handle while it handles its own WM_DESTROY.
        if (m == WM_DESTROY && h == first) parentAliveInChild = IsWindow(parent) != 0;
        return false;
    };
    log.clear();
    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<HWND> order;
    for (const Got& g : Of(WM_DESTROY)) order.push_back(g.hwnd);
    // Depth first, parent before child: first and its grandchild come before second, and the owned
    // popup follows the children.
    EXPECT_EQ(order, (std::vector<HWND>{parent, first, grandchild, second, popup}));
    EXPECT_TRUE(parentAliveInChild);
    for (HWND h : {parent, first, second, grandchild, popup}) EXPECT_FALSE(IsWindow(h));
    // Its timers and posted messages went with it.
    log.clear();
    // Neither second's timer nor the ping posted to first may come out of the pump now.
    EXPECT_FALSE(PumpOne());
    EXPECT_TRUE(log.empty());
    HWND tops[4];
    EXPECT_EQ(platform_top_level_windows(tops, 4), 0);
}

TEST_F(PlatformTest, CreationSendsCreateWithItsParamAndCanBeRefused)
{
    int data = 0;
    handler = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
        // The lParam of WM_CREATE is compared as the creation parameter itself, not as a pointer
        // to a CREATESTRUCT. Returning -1 refuses the window.
        if (m != WM_CREATE) return false;
        *r = reinterpret_cast<int*>(l) == &data ? 0 : -1;
        return true;
    };
    EXPECT_NE(CreateWindow("Recorder", "", 0, 0, 0, 10, 10, 0, 0, 1, &data), 0u);
    log.clear();
    EXPECT_EQ(CreateWindow("Recorder", "", 0, 0, 0, 10, 10, 0, 0, 1, nullptr), 0u);
    // A refused window still gets WM_DESTROY, so a handler can undo what it began in WM_CREATE.
    EXPECT_EQ(Of(WM_DESTROY).size(), 1u);
    EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 10, 10, 0, 0, 1, nullptr), 0u);
    EXPECT_EQ(CreateWindow("Recorder", "", WS_CHILD, 0, 0, 10, 10, 0, 0, 1, nullptr), 0u) << "a child needs a parent";
}

TEST_F(PlatformTest, MouseGoesToTheDeepestWindowOrTheCapture)
{
    const HWND top = Make(WS_CAPTION | WS_VISIBLE, 100, 100, 202, 370);
    const HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, 1);
    const HWND hidden = Make(WS_CHILD, 60, 10, 50, 50, top, 2);
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 200);
    // The border takes 1 on each side and the caption 19 more: 202 - 2 = 200 and 370 - 21 = 349.
    // The client area thus starts at screen (101, 120).
    EXPECT_EQ(client.bottom, 349);
    Drain();
    log.clear();
    // Screen (121, 135) is client (20, 15) of the top, (10, 5) of the child.
    backend.Input(InputEvent::LButtonDown, 121, 135);
    backend.Input(InputEvent::MouseMove, 171, 135);  // over the hidden child: the top gets it
    Drain();
    SetCapture(child);
    backend.Input(InputEvent::LButtonUp, 400, 400);
    Drain();
    ReleaseCapture();
    const std::vector<Got> down = Of(WM_LBUTTONDOWN), move = Of(WM_MOUSEMOVE), up = Of(WM_LBUTTONUP);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].hwnd, child);
    EXPECT_EQ(down[0].lParam, MAKELPARAM(10, 5));
    EXPECT_EQ(down[0].wParam, 1u);
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].hwnd, top);
    // 171 - 101 = 70 and 135 - 120 = 15, a point inside the hidden child, which is passed over.
    EXPECT_EQ(move[0].lParam, MAKELPARAM(70, 15));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].hwnd, child);
    // The child's origin on the screen is (101 + 10, 120 + 10). Captured input keeps its
    // coordinates even far outside the window, here (289, 270).
    EXPECT_EQ(up[0].lParam, MAKELPARAM(400 - 111, 400 - 130));
    EXPECT_EQ(up[0].wParam, 0u);
    (void)hidden;
    // A disabled window gets no mouse.
    EnableWindow(top, FALSE);
    log.clear();
    // The point lies over the child, which is itself enabled: disabling the parent blocks it as
    // well.
    backend.Input(InputEvent::LButtonDown, 121, 135);
    Drain();
    EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
}

TEST_F(PlatformTest, DraggingTheCaptionMovesTheWindow)
{
    const HWND w = Make(WS_CAPTION | WS_VISIBLE, 100, 100, 202, 370);
    Drain();
    log.clear();
    // The pointer goes 20 right and 10 up between press and release, taking the window from (100,
    // 100) to (120, 90).
    backend.Input(InputEvent::LButtonDown, 150, 110);
    backend.Input(InputEvent::MouseMove, 170, 100);
    backend.Input(InputEvent::LButtonUp, 170, 100);
    backend.Input(InputEvent::MouseMove, 300, 300);
    Drain();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 90);
    ASSERT_EQ(Of(WM_MOVE).size(), 1u);
    EXPECT_EQ(Of(WM_MOVE)[0].lParam, MAKELPARAM(121, 110)) << "the client origin";
    EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
    EXPECT_EQ(Of(WM_MOUSEMOVE).size(), 1u) << "after the drag the client has the mouse again";
    EXPECT_EQ(ScreenPixel(121, 110), 0xFFFFFFu);
    // Column 101 was inside the window before and is left of its new edge at 120, so the desktop
    // must have been painted back.
    EXPECT_EQ(ScreenPixel(101, 300), 0x008080u) << "where it was";
}

TEST_F(PlatformTest, KeysGoToTheFocusAndQuitClosesTheFrontWindow)
{
    const HWND back = Make(WS_VISIBLE, 0, 0, 50, 50);
    const HWND front = Make(WS_VISIBLE, 10, 10, 50, 50);
    const HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, back, 1);
    EXPECT_EQ(GetFocus(), front) << "showing activates";
    SetFocus(child);
    backend.Input(InputEvent::KeyDown, 0, 0, 0x41);
    backend.Input(InputEvent::Char, 0, 0, 'a');
    backend.Input(InputEvent::Quit);
    Drain();
    ASSERT_EQ(Of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(Of(WM_KEYDOWN)[0].hwnd, child);
    ASSERT_EQ(Of(WM_CHAR).size(), 1u);
    EXPECT_EQ(Of(WM_CHAR)[0].wParam, static_cast<WPARAM>('a'));
    // Focusing the child brought its window to the front: it is closed.
    ASSERT_EQ(Of(WM_CLOSE).size(), 1u);
    EXPECT_EQ(Of(WM_CLOSE)[0].hwnd, back);
    // The test sets no handler, so WM_CLOSE takes its default course and destroys the window.
    EXPECT_FALSE(IsWindow(back));
    EXPECT_TRUE(IsWindow(front));
}

TEST_F(PlatformTest, TasksRunInsideThePumpWhichGoesOn)
{
    const HWND w = Make(0, 0, 0, 10, 10);
    backend.Task([&] {
        SendMessage(w, kPing, 1, 0);
        PostMessage(w, kPing, 2, 0);
    });
    MSG msg;
    // Running the task does not end the wait: the pump looks on and returns the message the task
    // posted. The sent one went straight to the window, so it is in the log but never in msg.
    EXPECT_TRUE(PumpOne(&msg));
    EXPECT_EQ(msg.message, kPing);
    EXPECT_EQ(msg.wParam, 2u);
    ASSERT_EQ(Of(kPing).size(), 2u);
    EXPECT_EQ(Of(kPing)[0].wParam, 1u);
}

}  // namespace
}  // namespace qkt::test
