// The number signs of the user's locale, as a first start takes them.
#include <gtest/gtest.h>

#include "shell/sdl/locale_signs.h"

namespace qkt::sdl {
namespace {

TEST(NumericLocaleName, AsTheCLibraryPicksIt)
{
    EXPECT_STREQ(NumericLocaleName("de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"), "de_DE.UTF-8");
    EXPECT_STREQ(NumericLocaleName("", "en_US.UTF-8", "fr_FR.UTF-8"), "en_US.UTF-8");
    EXPECT_STREQ(NumericLocaleName(nullptr, "", "fr_FR.UTF-8"), "fr_FR.UTF-8");
    EXPECT_STREQ(NumericLocaleName(nullptr, nullptr, nullptr), "C");
}

TEST(SignsOf, TheRadixAndTheOtherOfPointAndComma)
{
    const struct {
        const char* name;
        const char* radix;
        char decimal, thousands;
    } cases[] = {
        {"en_US.UTF-8", ".", '.', ','},
        {"de_DE.UTF-8", ",", ',', '.'},
        {"fr_FR.UTF-8", ",", ',', '.'},  // grouped with a blank: still one to swap with
        {"C", ".", 0, 0},                // the calculator's own defaults
        {"POSIX", ".", 0, 0},
        {"C.UTF-8", ".", 0, 0},
        {"xx_XX", "\xD9\xAB", 0, 0},     // a radix of another script
        {"xx_XX", "", 0, 0},
    };
    for (const auto& c : cases) {
        const NumberSigns s = SignsOf(c.name, c.radix);
        EXPECT_EQ(s.decimal, c.decimal) << c.name;
        EXPECT_EQ(s.thousands, c.thousands) << c.name;
    }
}

}  // namespace
}  // namespace qkt::sdl
