// The window frame on the screen: the caption, the system menu from the
// mouse and the keyboard, minimizing to an icon and back, the cursor.
#include <array>

#include "platform/platform_fixture.h"

namespace qkt::test {
namespace {

constexpr unsigned VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20;
constexpr unsigned VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_F4 = 0x73;
constexpr std::uint32_t kAlt = 1u << 29;
constexpr std::uint32_t kDesktop = 0x008080;

// A calculator-like main window at (100, 50), 202 x 370: its control-menu
// box is at (101..118, 51..68), its minimize button at (283..300, 51..68).
class PlatformFrameTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The commands are recorded, not carried out, unless a test lets them through.
        handler = [this](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
            *r = 0;
            return m == WM_SYSCOMMAND && !letCommandsThrough;
        };
        main = Make(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 100, 50, 202, 370);
        Drain();
        log.clear();
    }
    std::vector<WPARAM> Commands() const
    {
        std::vector<WPARAM> ids;
        for (const Got& g : Of(WM_SYSCOMMAND)) ids.push_back(g.wParam);
        return ids;
    }
    // The open menu (the frontmost window) from inside the menu's loop.
    RECT MenuRect()
    {
        RECT r{};
        const std::vector<HWND> tops = TopLevels();
        EXPECT_EQ(tops.size(), 2u) << "the menu is open";
        if (tops.size() == 2) GetWindowRect(tops[0], &r);
        return r;
    }
    // The middle of row `row` of the standard system menu (seven items, two separators).
    static POINT Row(const RECT& menu, int row)
    {
        const int height = (menu.bottom - menu.top - 2 - 2 * 8) / 7;
        return POINT{menu.left + 20, menu.top + 1 + row * height + height / 2};
    }
    bool letCommandsThrough = false;
    HWND main = 0;
};

TEST_F(PlatformTest, TopLevelWindowsAreMadeOnTheScreen)
{
    const struct {
        int x, y, w, h;
        RECT want;
    } cases[] = {
        {100, 50, 202, 370, {100, 50, 302, 420}},       // on the screen: stays
        {30000, 30000, 202, 370, {438, 110, 640, 480}},  // from a larger screen
        {-500, -20, 202, 370, {0, 0, 202, 370}},
        {-32768, 470, 800, 600, {0, 0, 800, 600}},       // larger than the screen: its top left corner
    };
    for (const auto& c : cases) {
        const HWND w = Make(WS_CAPTION, c.x, c.y, c.w, c.h);
        RECT r{};
        GetWindowRect(w, &r);
        EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
                  (std::array{c.want.left, c.want.top, c.want.right, c.want.bottom}))
            << c.x << "," << c.y;
        // Its children keep the places they are given, left of its frame.
        const HWND child = Make(WS_CHILD, -40, -40, 20, 20, w);
        RECT k{};
        GetWindowRect(child, &k);
        EXPECT_GT(k.left - r.left, -40) << c.x << "," << c.y;
        EXPECT_LT(k.left - r.left, -30) << c.x << "," << c.y;
        DestroyWindow(w);
    }
}

TEST_F(PlatformFrameTest, CaptionShowsTheTitleInTheColoursOfItsActivation)
{
    const HWND w = Make(WS_CAPTION | WS_VISIBLE, 100, 430, 202, 40);
    Drain();
    const RECT bar{121, 431, 280, 449};  // between where the box and the button would be
    EXPECT_EQ(CountOnScreen(bar, 0xFFFFFF), 0) << "no title yet";
    EXPECT_EQ(CountOnScreen(bar, 0x000080), (bar.right - bar.left) * (bar.bottom - bar.top)) << "active: dark blue";
    SetWindowText(w, "QKT Calc [None]");
    EXPECT_GT(CountOnScreen(bar, 0xFFFFFF), 30) << "a white title";
    // The title sits in the middle of the bar.
    int left = bar.right, right = bar.left;
    for (int x = 101; x < 301; ++x)
        for (int y = 431; y < 449; ++y)
            if (ScreenPixel(x, y) == 0xFFFFFF) left = std::min(left, x), right = std::max(right, x);
    EXPECT_LE(std::abs((left - 101) - (300 - right)), 3);
    // The other window comes forward: this one's caption turns white with a black title.
    SetFocus(main);
    EXPECT_EQ(CountOnScreen(bar, 0x000080), 0);
    EXPECT_GT(CountOnScreen(bar, 0x000000), 30);
    EXPECT_EQ(CountOnScreen(RECT{121, 51, 280, 69}, 0x000080), 159 * 18) << "the active one is dark blue";
}

TEST_F(PlatformFrameTest, ClickOnTheControlMenuBoxOpensTheMenuAndAClickOnAnItemSendsItsCommand)
{
    backend.Click(110, 60);
    bool openAfterGrayed = false;
    backend.Task([&] {
        const RECT menu = MenuRect();
        EXPECT_EQ(menu.left, 101) << "below the box";
        EXPECT_EQ(menu.top, 69);
        const POINT restore = Row(menu, 0), minimize = Row(menu, 3);
        backend.Click(restore.x, restore.y);  // grayed: nothing
        backend.Task([&] { openAfterGrayed = TopLevels().size() == 2; });
        backend.Click(minimize.x, minimize.y);
    });
    Drain();
    EXPECT_TRUE(openAfterGrayed);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{SC_MINIMIZE});
    EXPECT_EQ(TopLevels().size(), 1u) << "the menu is gone";
    EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
}

TEST_F(PlatformFrameTest, EscapeOrAClickElsewhereClosesTheMenuWithoutACommand)
{
    backend.Click(110, 60);
    backend.Key(VK_ESCAPE);
    // A right click on the caption opens it too.
    backend.Input(InputEvent::RButtonDown, 200, 60);
    backend.Input(InputEvent::RButtonUp, 200, 60);
    bool open = false;
    backend.Task([&] { open = TopLevels().size() == 2; });
    backend.Click(500, 300);
    Drain();
    EXPECT_TRUE(open);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(TopLevels().size(), 1u);
    EXPECT_TRUE(Of(WM_KEYDOWN).empty());
    EXPECT_TRUE(Of(WM_CHAR).empty()) << "the Escape went with its key";
    EXPECT_TRUE(IsWindow(main));
}

TEST_F(PlatformFrameTest, DoubleClickOnTheControlMenuBoxCloses)
{
    backend.Click(110, 60);
    backend.Click(111, 61);
    Drain();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{SC_CLOSE});
    // Let through, the command closes the window.
    letCommandsThrough = true;
    backend.Click(110, 60);
    backend.Click(110, 60);
    Drain();
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(PlatformFrameTest, KeyboardChoosesFromTheMenuAndItsSubmenu)
{
    const HMENU system = GetSystemMenu(main, FALSE);
    const HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, 2010, "&Index");
    AppendMenu(help, MF_STRING, 2011, "&Keyboard");
    AppendMenu(system, MF_SEPARATOR, 0, nullptr);
    AppendMenu(system, MF_POPUP, help, "&Help");
    struct Case {
        const char* keys;
        std::vector<WPARAM> commands;
    } cases[] = {
        {"n", {SC_MINIMIZE}},           // the mnemonic of "Mi&nimize"
        {"v\r", {SC_MOVE}},             // down from Restore to Move
        {"vv\r\x1b", {}},               // Size is grayed: nothing, then Escape
        {"^>\r", {2010}},               // up, round to Help, into its submenu
        {"^>v\r", {2011}},
        {"^>\x1b\x1b", {}},             // out of the submenu, out of the menu
        {"hk", {2011}},                 // mnemonics in the submenu
    };
    for (const Case& c : cases) {
        log.clear();
        backend.Key(VK_SPACE, kAlt);
        for (const char* k = c.keys; *k; ++k) {
            switch (*k) {
            case 'v': backend.Key(VK_DOWN); break;
            case '^': backend.Key(VK_UP); break;
            case '>': backend.Key(VK_RIGHT); break;
            case '\r': backend.Key(VK_RETURN); break;
            case '\x1b': backend.Key(VK_ESCAPE); break;
            default: backend.Type(*k); break;
            }
        }
        Drain();
        EXPECT_EQ(Commands(), c.commands) << c.keys;
        EXPECT_EQ(TopLevels().size(), 1u) << c.keys;
        EXPECT_TRUE(Of(WM_KEYDOWN).empty()) << c.keys;
        EXPECT_TRUE(Of(WM_CHAR).empty()) << c.keys;
    }
    log.clear();
    backend.Key(VK_F4, kAlt);
    backend.Key(VK_TAB);  // without Alt a key is the window's
    Drain();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{SC_CLOSE});
    EXPECT_EQ(Of(WM_KEYDOWN).size(), 1u);
}

TEST_F(PlatformFrameTest, MinimizeShowsTheIconAndADoubleClickRestores)
{
    letCommandsThrough = true;
    SetWindowText(main, "Calc");
    // A picture that is not there: the plain icon.
    SetClassWord(main, GCW_HICON, static_cast<WORD>(LoadIcon(1, "NO_SUCH_ICON")));
    const RECT iconArea{0, 425, 100, 480};  // below the window
    const int area = 100 * 55;
    EXPECT_EQ(CountOnScreen(iconArea, kDesktop), area);
    // Let go off the button: no command.
    backend.Input(InputEvent::LButtonDown, 292, 60);
    backend.Input(InputEvent::MouseMove, 250, 60);
    backend.Input(InputEvent::LButtonUp, 250, 60);
    Drain();
    EXPECT_FALSE(IsIconic(main));
    log.clear();
    backend.Click(292, 60);
    Drain();
    EXPECT_TRUE(IsIconic(main));
    ASSERT_EQ(Of(WM_SIZE).size(), 1u);
    EXPECT_EQ(Of(WM_SIZE)[0].wParam, SIZE_MINIMIZED);
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_EQ(ScreenPixel(200, 200), kDesktop) << "the window is off the screen";
    // The icon lies at the bottom left, the title below it.
    int iconX = -1, iconY = -1;
    for (int y = iconArea.top; y < iconArea.bottom && iconX < 0; ++y)
        for (int x = iconArea.left; x < iconArea.right && iconX < 0; ++x)
            if (ScreenPixel(x, y) != kDesktop) iconX = x, iconY = y;
    ASSERT_GE(iconX, 0) << "no icon";
    EXPECT_GT(area - CountOnScreen(iconArea, kDesktop), 500);
    EXPECT_GT(CountOnScreen(RECT{0, iconY + 32, 100, 480}, 0x000000), 10) << "the title";
    backend.Click(iconX + 10, iconY + 10);
    backend.Click(iconX + 10, iconY + 10);
    Drain();
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(CountOnScreen(iconArea, kDesktop), area) << "the icon is gone";
    EXPECT_NE(ScreenPixel(200, 200), kDesktop);
    EXPECT_TRUE(Of(WM_MOVE).empty()) << "the window itself never moved";
    RECT client{};
    GetClientRect(main, &client);
    ASSERT_EQ(Of(WM_SIZE).size(), 2u);
    EXPECT_EQ(Of(WM_SIZE)[1].wParam, SIZE_RESTORED);
    EXPECT_EQ(Of(WM_SIZE)[1].lParam, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_MINIMIZE, SC_RESTORE}));
}

TEST_F(PlatformFrameTest, CursorIsAskedOfTheChildAndItsParentAndDrawnOnlyIntoThePresentedPicture)
{
    backend.drawCursor = true;
    const HWND parent = Make(WS_VISIBLE, 300, 0, 200, 200);
    const HWND child = Make(WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, parent, 1);
    const HCURSOR wait = LoadCursor(0, "IDC_WAIT");
    handler = [&](HWND h, UINT m, WPARAM, LPARAM l, LRESULT* r) {
        if (m != WM_SETCURSOR || h != parent || LOWORD(static_cast<std::uintptr_t>(l)) != HTCLIENT) return false;
        SetCursor(wait);
        *r = TRUE;
        return true;
    };
    Drain();
    log.clear();
    backend.clock += 100;
    backend.Input(InputEvent::MouseMove, 400, 100);
    Drain();
    const std::vector<Got> asked = Of(WM_SETCURSOR);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].hwnd, child);
    EXPECT_EQ(asked[1].hwnd, parent);
    EXPECT_EQ(asked[1].wParam, child);
    // The hourglass has its hot spot in its middle, its top bar 10 rows above.
    auto presented = [&](int x, int y) { return backend.frame[static_cast<std::size_t>(y) * backend.frameWidth + x]; };
    EXPECT_EQ(presented(400, 90), 0x000000u);
    EXPECT_EQ(ScreenPixel(400, 90), 0xFFFFFFu) << "the screen the calculator reads has no cursor";
    // Over the desktop: the arrow, its tip on the pointer; the hourglass is gone.
    backend.clock += 100;
    backend.Input(InputEvent::MouseMove, 600, 300);
    Drain();
    EXPECT_EQ(presented(600, 300), 0x000000u);
    EXPECT_EQ(presented(600, 301), 0x000000u);
    EXPECT_EQ(presented(400, 90), 0xFFFFFFu);
    // The pointer leaves the screen at its edge: no cursor stays there.
    backend.clock += 100;
    backend.Input(InputEvent::MouseMove, 639, 300);
    backend.Input(InputEvent::PointerLeft);
    Drain();
    int cursorPixels = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) cursorPixels += presented(x, y) != ScreenPixel(x, y);
    EXPECT_EQ(cursorPixels, 0) << "the presented picture is the screen itself";
    // Back in at the same place, it is drawn again.
    backend.clock += 100;
    backend.Input(InputEvent::MouseMove, 639, 300);
    Drain();
    EXPECT_EQ(presented(639, 300), 0x000000u);
}

}  // namespace
}  // namespace qkt::test
