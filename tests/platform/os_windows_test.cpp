// Top-level windows shown as OS windows of their own: the window manager's
// icons, moves, closes and focus come in as input, windows stay on the screen.
#include "platform/screen_views.h"
#include "platform/platform_fixture.h"

namespace qkt::test {
namespace {

// Screen pixels read as 0xRRGGBB, so this is teal and the bar below is dark blue.
constexpr std::uint32_t kDesktop = 0x008080;
constexpr std::uint32_t kActiveBar = 0x000080;

// A calculator-like main window at (100, 50), 202 x 370, its minimize button
// at (283..300, 51..68).
class OsWindowsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        // The base class goes first: it starts the platform and registers the "Recorder" class
        // that Make needs.
        PlatformTest::SetUp();
        platform_set_os_windows(true);
        main = Make(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 100, 50, 202, 370);
        // The messages of the window's creation are dispatched and then thrown away, so that a
        // test counts only what it causes itself.
        Drain();
        log.clear();
    }
    std::vector<WPARAM> CommandsTo(HWND h) const
    {
        std::vector<WPARAM> ids;
        for (const Got& g : Of(WM_SYSCOMMAND))
            if (g.hwnd == h) ids.push_back(g.wParam);
        return ids;
    }
    // Counts active-caption pixels in screen coordinates, 21 pixels in from each side and 18 rows
    // high. For main at (100, 50) that is x 121..280 and y 51..68, which ends just short of the
    // minimize button at 283. The count is zero when the caption has another colour, and also when
    // another window covers the bar.
    int ActiveBarPixels(HWND h) const
    {
        RECT r;
        GetWindowRect(h, &r);
        return CountOnScreen(RECT{r.left + 21, r.top + 1, r.right - 21, r.top + 19}, kActiveBar);
    }
    static bool Active(HWND h)
    {
        TopLevelInfo info;
        return platform_top_level_info(h, &info) && info.active;
    }
    HWND main = 0;
};

TEST_F(OsWindowsTest, MinimizedWindowIsTheWindowManagersIconAndComesBackWhenItIsRestored)
{
    // The middle of the minimize button. The click is only acted on once Drain dispatches it.
    backend.Click(292, 60);
    Drain();
    ASSERT_TRUE(IsIconic(main));
    EXPECT_EQ(CountOnScreen(RECT{0, 0, 640, 480}, kDesktop), 640 * 480) << "no icon drawn on the screen";
    TopLevelInfo info;
    ASSERT_TRUE(platform_top_level_info(main, &info));
    EXPECT_TRUE(info.iconic);
    EXPECT_FALSE(info.visible);
    // Nothing happens at the place an icon would have had.
    backend.Click(20, 440);
    // The second click makes a pair in one place, which would amount to a double click on an icon.
    backend.Click(20, 440);
    Drain();
    EXPECT_TRUE(IsIconic(main));
    backend.WindowEvent(InputEvent::WindowRestored, main);
    Drain();
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(main));
    // The list must match exactly, so it also proves that the two clicks produced no command of
    // their own.
    EXPECT_EQ(CommandsTo(main), (std::vector<WPARAM>{SC_MINIMIZE, SC_RESTORE}));
}

TEST_F(OsWindowsTest, WindowManagerMovesMinimizesAndClosesThroughTheWindowsOwnMessages)
{
    backend.WindowEvent(InputEvent::WindowMoved, main, 30, 40);
    Drain();
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    ASSERT_EQ(Of(WM_MOVE).size(), 1u);
    // The client area starts one frame pixel in and 20 pixels down from the window's corner: 30 +
    // 1 = 31 and 40 + 20 = 60.
    EXPECT_EQ(Of(WM_MOVE)[0].lParam, MAKELPARAM(31, 60)) << "the client area's place";
    // A box of its own: closing it is its Close command, not the program's end.
    const HWND box = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 150, 100, 100, 60, main);
    Drain();
    // Drops what making the box logged, so the commands checked next come from the close event
    // alone.
    log.clear();
    backend.WindowEvent(InputEvent::WindowClose, box);
    Drain();
    EXPECT_EQ(CommandsTo(box), std::vector<WPARAM>{SC_CLOSE});
    EXPECT_TRUE(Of(WM_CLOSE).empty() || Of(WM_CLOSE)[0].hwnd == box);
    log.clear();
    backend.WindowEvent(InputEvent::WindowMinimized, main);
    Drain();
    EXPECT_EQ(CommandsTo(main), std::vector<WPARAM>{SC_MINIMIZE});
    EXPECT_TRUE(IsIconic(main));
    log.clear();
    backend.WindowEvent(InputEvent::WindowClose, main);
    Drain();
    // This has to be an ASSERT, because the next line reads element 0.
    ASSERT_FALSE(Of(WM_CLOSE).empty());
    EXPECT_EQ(Of(WM_CLOSE)[0].hwnd, main) << "closing the main window closes the program";
}

TEST_F(OsWindowsTest, ActivationFollowsTheWindowManagersFocusAndADisabledOwnerHandsItToItsBox)
{
    const HWND box = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 150, 100, 100, 60, main);
    Drain();
    // The starting point of the test: the box was made last and is active, so the focus event
    // below really has something to change.
    ASSERT_TRUE(Active(box));
    backend.WindowEvent(InputEvent::WindowFocused, main);
    Drain();
    EXPECT_TRUE(Active(main));
    EXPECT_GT(ActiveBarPixels(main), 0);
    // Another program has the focus: the active caption shows it.
    backend.WindowEvent(InputEvent::FocusLeft, 0);
    Drain();
    EXPECT_EQ(ActiveBarPixels(main), 0);
    EXPECT_TRUE(Active(main)) << "still the one that gets the keys when the focus comes back";
    // Modal: the box keeps its owner disabled, and the focus goes to the box.
    EnableWindow(main, FALSE);
    // The same event that activated main earlier; only the disabled state makes it end at the box
    // this time.
    backend.WindowEvent(InputEvent::WindowFocused, main);
    Drain();
    EXPECT_TRUE(Active(box));
    EXPECT_GT(ActiveBarPixels(box), 0);
}

TEST_F(OsWindowsTest, TopLevelWindowsStayOnTheScreenWhole)
{
    struct Case {
        int x, y;
        POINT expected;
    };
    // Each axis is limited on its own. At (600, 400) the window would reach 802 x 770 on a 640 x
    // 480 screen, so it is pulled back; at (-50, -20) both coordinates rise to 0; (10, 20) fits
    // and stays.
    const Case cases[] = {
        {600, 400, {438, 110}},  // 640 - 202, 480 - 370
        {-50, -20, {0, 0}},
        {10, 20, {10, 20}},
    };
    for (const Case& c : cases) {
        const HWND made = Make(WS_CAPTION | WS_VISIBLE, c.x, c.y, 202, 370);
        RECT r;
        GetWindowRect(made, &r);
        EXPECT_EQ(r.left, c.expected.x) << c.x << "," << c.y << " made";
        EXPECT_EQ(r.top, c.expected.y) << c.x << "," << c.y << " made";
        // main has the size of the window just made, so one expected position serves for creating
        // and for moving.
        MoveWindow(main, c.x, c.y, 202, 370, TRUE);
        GetWindowRect(main, &r);
        EXPECT_EQ(r.left, c.expected.x) << c.x << "," << c.y << " moved";
        EXPECT_EQ(r.top, c.expected.y) << c.x << "," << c.y << " moved";
        DestroyWindow(made);
    }
    // A child keeps its place in its parent.
    const HWND child = Make(WS_CHILD | WS_VISIBLE, 500, 500, 10, 10, main, 1);
    RECT r;
    GetWindowRect(child, &r);
    RECT parent;
    GetWindowRect(main, &parent);
    // 500 in client coordinates plus main's frame pixel. main was last moved to (10, 20), so the
    // child lies at y 540, below the screen's 480 rows, and still is not pulled back.
    EXPECT_EQ(r.left - parent.left, 501);
}

TEST_F(OsWindowsTest, WindowsShownWithoutActivationArePopups)
{
    const HWND box = Make(WS_POPUP | WS_BORDER | WS_VISIBLE, 150, 100, 100, 60, main);
    // Made without WS_VISIBLE, so that the SW_SHOWNA below is its first showing. The box above has
    // WS_POPUP too but is shown on creation, and it is not reported as a popup: the flag depends
    // on how a window was shown, not on that style.
    const HWND magnifier = Make(WS_POPUP | WS_CAPTION, 1, 256, 107, 94, main);
    ShowWindow(magnifier, SW_SHOWNA);
    Drain();
    TopLevelInfo info;
    ASSERT_TRUE(platform_top_level_info(box, &info));
    EXPECT_FALSE(info.popup);
    EXPECT_EQ(info.owner, main);
    ASSERT_TRUE(platform_top_level_info(magnifier, &info));
    EXPECT_TRUE(info.popup);
    EXPECT_EQ(info.rect.left, 1);
    // Top 256 plus height 94.
    EXPECT_EQ(info.rect.bottom, 350);
    ASSERT_TRUE(platform_top_level_info(main, &info));
    EXPECT_FALSE(info.popup);
    EXPECT_EQ(info.owner, 0u);
}

}  // namespace
}  // namespace qkt::test
