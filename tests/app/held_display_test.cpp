// The display's drawing waits until the screen is read; the calculator must
// look exactly as it does when every key draws at once, after every token of
// scripts that change every part of the display, a running program among them.
#include <cstdint>
#include <string>
#include <vector>

#include "app/app_harness.h"
#include "platform/backend.h"
#include "platform/extensions.h"
#include "platform/screen_views.h"

namespace qkt::test {
namespace {

std::vector<std::uint64_t> ScreensAfterEachToken(const std::string& script, bool hold)
{
    auto options = ScriptOptions(script);
    if (!options) return {};
    std::vector<std::uint64_t> screens;
    auto look = [&] {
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

}  // namespace
}  // namespace qkt::test
