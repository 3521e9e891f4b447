// The cover, opened and closed by a click on it and by the system menu.
#include "app/app_harness.h"
#include "frame/calc_globals.h"

namespace qkt::test {
namespace {

// The text of the system menu's cover item at the end of the script.
std::string CoverItemAfter(const std::string& script, KeysState* state)
{
    auto options = ScriptOptions(script);
    std::string item;
    if (!options) return item;
    options->atEnd = [&item] {
        char text[32] = "";
        const HMENU menu = GetSystemMenu(h_CALCWnd, FALSE);
        if (!GetMenuString(menu, kSysOpen, text, sizeof text, MF_BYCOMMAND))
            GetMenuString(menu, kSysCover, text, sizeof text, MF_BYCOMMAND);
        item = text;
    };
    *state = RunKeys(*options);
    return item;
}

TEST(Cover, AClickOnTheClosedCoverOpensIt)
{
    // (100, 50) is on the face above the display: client (99, 30).
    KeysState s;
    EXPECT_EQ(CoverItemAfter("wait:10001 click:100,50", &s), "C&over");
    EXPECT_EQ(s.open, 1);
    // A click on the open face leaves it open; the menu still closes it.
    EXPECT_EQ(CoverItemAfter("wait:10001 click:100,50 click:100,50", &s), "C&over");
    EXPECT_EQ(s.open, 1);
    EXPECT_EQ(CoverItemAfter("wait:10001 click:100,50 sys:2001", &s), "&Open");
    EXPECT_EQ(s.open, 0);
    // Nor does the click press a key: the calculator stays off.
    EXPECT_EQ(s.on, 0);
}

}  // namespace
}  // namespace qkt::test
