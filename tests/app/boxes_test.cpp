// The notice box, the about box and the magnifier, end to end.
#include "app/app_harness.h"
#include "frame/calc_globals.h"
#include "platform/screen_views.h"

namespace qkt::test {
namespace {

using Windows = std::vector<std::string>;
const std::string kMain = "QKT Calc [None]";

TEST(Boxes, NoticeShowsForTenSecondsAtStart)
{
    EXPECT_EQ(RunScript("c").windows, (Windows{"LICENCEBOX", kMain}));
    EXPECT_EQ(RunScript("c wait:9999").windows, (Windows{"LICENCEBOX", kMain}));
    EXPECT_EQ(RunScript("c wait:10001").windows, Windows{kMain});
}

TEST(Boxes, ClickOnTheNoticeClosesIt)
{
    // The box sits over the calculator; the keyboard still reaches the calculator.
    const KeysState s = RunScript("wait:1 click:150,150 type:\\e7");
    EXPECT_EQ(s.windows, Windows{kMain});
    EXPECT_EQ(s.display, "+7_");
}

TEST(Boxes, AboutWithinTenSecondsShowsOnlyTheAboutBox)
{
    EXPECT_EQ(RunScript("sys:2002").windows, (Windows{"ABOUTBOX", "LICENCEBOX", kMain}));
}

TEST(Boxes, AboutLaterShowsTheNoticeFirst)
{
    EXPECT_EQ(RunScript("wait:10001 sys:2002").windows, (Windows{"LICENCEBOX", kMain}));
    // A click on the notice, then the about box; a click on that closes it too.
    EXPECT_EQ(RunScript("wait:10001 sys:2002 wait:1 click:150,150").windows, (Windows{"ABOUTBOX", kMain}));
    const KeysState s = RunScript("wait:10001 sys:2002 wait:1 click:150,150 wait:1 click:150,150 type:\\e5");
    EXPECT_EQ(s.windows, Windows{kMain});
    EXPECT_EQ(s.display, "+5_");
}

// The screen rectangle of the front window when the script is done.
RECT FrontWindowAfter(const std::string& script, std::function<void()> beforeStart = nullptr)
{
    auto options = ScriptOptions(script);
    RECT r{};
    options->beforeStart = std::move(beforeStart);
    options->atEnd = [&r] {
        HWND front[1];
        if (platform_top_level_windows(front, 1) == 1) GetWindowRect(front[0], &r);
    };
    RunKeys(*options);
    return r;
}

TEST(Boxes, OpenCentredOverTheCalculatorAndOnTheScreen)
{
    // The calculator at (200, 50), 202 x 370: the notice (357 x 216 with its
    // border) centred over it.
    const auto movedAway = [] {
        ProfileValue.wPosX = 200;
        ProfileValue.wPosY = 50;
    };
    const RECT notice = FrontWindowAfter("", movedAway);
    EXPECT_EQ(notice.left, 122);
    EXPECT_EQ(notice.top, 127);
    // The about picture with its border is a row taller than the screen: it
    // goes up to the top, and stays centred across.
    const RECT about = FrontWindowAfter("sys:2002", movedAway);
    EXPECT_EQ(about.left, 164);
    EXPECT_EQ(about.top, 0);
    // The file name dialog of a calculator at the right edge.
    const RECT file = FrontWindowAfter("wait:10001 sys:2020", [] { ProfileValue.wPosX = 600; });
    EXPECT_GT(file.right - file.left, 100);
    EXPECT_EQ(file.right, 640);
    EXPECT_GE(file.left, 0);
}

TEST(Boxes, EscapeClosesTheAboutBox)
{
    EXPECT_EQ(RunScript("sys:2002 wait:1 vk:ESCAPE").windows, (Windows{"LICENCEBOX", kMain}));
}

TEST(Zoom, RightButtonOverAKeyShowsTheMagnifierAndPressesNothing)
{
    // Key 1 of the face, in screen coordinates: client origin (1, 20) plus its place.
    const std::string open = "sys:2001 wait:10001 c ";
    KeysState s = RunScript(open + "mouse:move:70,315 mouse:rdown:70,315");
    EXPECT_EQ(s.windows, (Windows{"QKT Zoom", kMain}));
    EXPECT_EQ(s.display, "+0.0000");
    s = RunScript(open + "mouse:rdown:70,315 mouse:move:100,320 mouse:move:120,330");
    EXPECT_EQ(s.windows, (Windows{"QKT Zoom", kMain}));
    // Released over key 9, clear of the magnifier itself, which covers the lower left keys.
    s = RunScript(open + "mouse:rdown:70,315 mouse:move:140,257 mouse:rup:140,257");
    EXPECT_EQ(s.windows, Windows{kMain});
    EXPECT_EQ(s.display, "+0.0000");
    // The magnifier lies over the face: released over its picture or its
    // caption, it hides as well.
    for (const char* at : {"100,320", "70,256"}) {
        s = RunScript(open + "mouse:rdown:70,315 mouse:move:" + at + " mouse:rup:" + at);
        EXPECT_EQ(s.windows, Windows{kMain}) << at;
    }
    // Released beside the calculator: it stays until the button goes up over it again.
    s = RunScript(open + "mouse:rdown:70,315 mouse:move:400,300 mouse:rup:400,300");
    EXPECT_EQ(s.windows, (Windows{"QKT Zoom", kMain}));
    s = RunScript(open + "mouse:rdown:70,315 mouse:move:400,300 mouse:rup:400,300 mouse:move:140,257 "
                         "mouse:rdown:140,257 mouse:rup:140,257");
    EXPECT_EQ(s.windows, Windows{kMain});
}

TEST(Zoom, LeftClickOnAKeyPressesIt)
{
    const KeysState s = RunScript("sys:2001 wait:10001 c click:70,315 click:106,315");
    EXPECT_EQ(s.display, "+12_");
}

}  // namespace
}  // namespace qkt::test
