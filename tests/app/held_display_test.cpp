// The display's drawing waits until the screen is read; the calculator must
// look exactly as it does when every key draws at once, after every token of
// scripts that change every part of the display, a running program among them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app_harness.h"
#include "platform/backend.h"
#include "platform/extensions.h"
#include "frame/calc_globals.h"
#include "platform/screen_views.h"

namespace qkt::test {
namespace {

// meddle: run after each token, before the screen is looked at.
std::vector<std::uint64_t> ScreensAfterEachToken(const std::string& script, bool hold,
                                                 const std::function<void(int token)>& meddle = {})
{
    auto options = ScriptOptions(script);
    if (!options) return {};
    std::vector<std::uint64_t> screens;
    int token = 0;
    auto look = [&] {
        if (meddle) meddle(token++);
        int w = 0, h = 0;
        const std::uint32_t* p = platform_compose_screen(&w, &h);
        std::uint64_t hash = 1469598103934665603ull;
        for (std::size_t i = 0; i < static_cast<std::size_t>(w) * static_cast<std::size_t>(h); ++i)
            hash = (hash ^ p[i]) * 1099511628211ull;
        screens.push_back(hash);
    };
    options->afterToken = look;
    options->atEnd = look;
    platform_allow_deferred_drawing(hold);
    RunKeys(*options);
    platform_allow_deferred_drawing(true);
    return screens;
}

TEST(HeldDisplay, LooksAsIfEveryKeyDrewAtOnce)
{
    const char* scripts[] = {
        // Entry, operators, shifts, pending operations, parentheses, angle and
        // base annunciators, pages of a long binary number, an error, power off.
        "c sys:2001 1 2 . 5 + 3 * ( 4 - 1 ) = blue yellow blue yellow tan 9 9 9 exp exp exp exp inv c "
        "yellow cos 7 blue 4 1 2 3 4 5 6 7 8 9 yellow 5 blue 7 blue 8 blue 8 yellow 4 blue 5 "
        "yellow sin 2 . 5 0 blue . ( 3 blue c c",
        // A program keyed in, listed in program mode and run: a count and a sum
        // whose numbers change on every line, stopped by the line budget.
        "--max-lines 20000 sys:2001 c blue rs yellow xeq 1 1 sto + 0 rcl 0 sto + 1 blue xeq 1 "
        "blue rs yellow rs rs",
    };
    for (const char* script : scripts) {
        const std::vector<std::uint64_t> held = ScreensAfterEachToken(script, true);
        const std::vector<std::uint64_t> direct = ScreensAfterEachToken(script, false);
        ASSERT_GT(held.size(), 10u);
        EXPECT_EQ(held, direct) << script;
    }
}

// Something else draws over the status line between keys that leave the
// annunciators as they are: the next redraw must draw them again, as
// drawing at once does.
TEST(HeldDisplay, StatusLineDrawnOverByOthersIsDrawnAgain)
{
    auto meddle = [](int token) {
        const HWND display = h_CALCWndDisplay;
        RECT status{0, 27, 169, 37};
        switch (token % 4) {
        case 0: {  // another DC of the display itself
            const HDC dc = GetDC(display);
            FillRect(dc, &status, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            ReleaseDC(display, dc);
            break;
        }
        case 1: {  // the face under it, through its own DC
            // The face has no frame: its client area starts at its corner.
            const HWND face = GetParent(display);
            RECT d{}, f{};
            GetWindowRect(display, &d);
            GetWindowRect(face, &f);
            const int x = d.left - f.left, bottom = d.bottom - f.top;
            const RECT over{x + 20, bottom - 6, x + 120, bottom - 2};
            const HDC dc = GetDC(face);
            FillRect(dc, &over, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            ReleaseDC(face, dc);
            break;
        }
        default: break;  // keys alone
        }
    };
    const char* scripts[] = {
        // Shifts, a pending operation, INPT, RAD and HEX on while the others draw over them.
        "c sys:2001 blue 1 2 + 3 4 yellow 5 5 6 blue 4 1 2 blue 5 7 8 9 = yellow cos 3 3 4 c",
        "--max-lines 3000 sys:2001 c blue rs yellow xeq 1 1 sto + 0 blue xeq 1 blue rs yellow rs rs",
    };
    for (const char* script : scripts) {
        const std::vector<std::uint64_t> held = ScreensAfterEachToken(script, true, meddle);
        const std::vector<std::uint64_t> direct = ScreensAfterEachToken(script, false, meddle);
        ASSERT_GT(held.size(), 10u);
        EXPECT_EQ(held, direct) << script;
    }
}

}  // namespace
}  // namespace qkt::test
