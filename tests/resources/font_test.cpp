// The display font holds what the display draws, in the places it draws it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/resources.h"

using qkt::res::Font;

namespace {

const Font& digital()
{
    const Font* f = qkt::res::find_font_face("Digital");
    EXPECT_NE(f, nullptr);
    static const Font none{};
    return f ? *f : none;
}

bool pixel(const Font& f, unsigned char code, int x, int y)
{
    const std::uint8_t* row = f.bits + (static_cast<std::size_t>(code) * f.cellHeight + y) * f.bytesPerRow;
    return row[x / 8] & (0x80 >> (x % 8));
}

int set_pixels(const Font& f, unsigned char code)
{
    int n = 0;
    for (int y = 0; y < f.cellHeight; ++y)
        for (int x = 0; x < f.cellWidth; ++x) n += pixel(f, code, x, y);
    return n;
}

}  // namespace

TEST(DisplayFont, FoundByFileAndFaceWithItsCells)
{
    const Font* byFile = qkt::res::find_font_file("calcfont.fon");
    ASSERT_NE(byFile, nullptr);
    EXPECT_EQ(byFile, qkt::res::find_font_face("Digital"));
    EXPECT_EQ(byFile->cellWidth, 13);
    EXPECT_EQ(byFile->cellHeight, 24);
    EXPECT_EQ(byFile->bytesPerRow, 2);
    EXPECT_EQ(qkt::res::find_font_face("digital"), nullptr);
    EXPECT_EQ(qkt::res::find_font_file("calcfont"), nullptr);
}

// Every byte of every label, display text and listing has a glyph that shows
// something (the blank excepted).
TEST(DisplayFont, HasEveryCharacterTheDisplayShows)
{
    const Font& f = digital();
    ASSERT_NE(f.bits, nullptr);
    std::vector<std::string> texts = {
        " Error - Func", " Error - Stat", " Error - Lbl", " too big     ", " OFLO        ",
        " Error - Full", " Error - Sub",  " running     ", "0123456789ABCDEF", "+-_E",
        "012  SIN",      "013  Nbr  7",   "014  STO+ 3",  "015 LABL  A",  "016-",
    };
    int count = 0;
    const qkt::res::String* strings = qkt::res::strings(&count);
    for (int i = 0; i < count; ++i)
        if (strings[i].id < 1000) texts.push_back(strings[i].text);
    for (int c = 0x20; c <= 0x7E; ++c) texts.push_back(std::string(1, static_cast<char>(c)));

    for (const std::string& t : texts)
        for (unsigned char c : t) {
            EXPECT_TRUE(f.defined[c]) << "no glyph 0x" << std::hex << int(c) << " for \"" << t << "\"";
            if (c != ' ') {
                EXPECT_GT(set_pixels(f, c), 0) << "empty glyph 0x" << std::hex << int(c);
            }
        }
}

// No two characters look alike, so every text reads unambiguously (blank
// cells aside: the right half of a pair may be empty).
TEST(DisplayFont, GlyphsAreDistinct)
{
    const Font& f = digital();
    ASSERT_NE(f.bits, nullptr);
    const std::size_t size = static_cast<std::size_t>(f.cellHeight) * f.bytesPerRow;
    for (int a = 0x20; a <= 0xFF; ++a)
        for (int b = a + 1; b <= 0xFF; ++b)
            if (f.defined[a] && f.defined[b] && set_pixels(f, a) && set_pixels(f, b)) {
                EXPECT_NE(std::memcmp(f.bits + a * size, f.bits + b * size, size), 0)
                    << "0x" << std::hex << a << " and 0x" << b;
            }
}

// Seven segments: 8 lights every segment that any other digit uses.
TEST(DisplayFont, DigitsAreSevenSegments)
{
    const Font& f = digital();
    ASSERT_NE(f.bits, nullptr);
    for (unsigned char d = '0'; d <= '9'; ++d)
        for (int y = 0; y < f.cellHeight; ++y)
            for (int x = 0; x < f.cellWidth; ++x)
                if (pixel(f, d, x, y)) {
                    EXPECT_TRUE(pixel(f, '8', x, y)) << d << " at " << x << "," << y;
                }
    EXPECT_GT(set_pixels(f, '8'), set_pixels(f, '0'));
}

// The status line draws the annunciators at y = 27 or 28 of a 37-pixel window
// and clears each one's area when it goes off: a glyph (or pair) must stay in
// the top 9 rows and within that area, or it leaves pixels behind; nor may it
// reach into the area of the next one, whose clearing would cut it.
TEST(DisplayFont, AnnunciatorsFitTheStatusLine)
{
    const Font& f = digital();
    ASSERT_NE(f.bits, nullptr);
    struct Case {
        const char* name;
        std::vector<unsigned char> glyphs;
        int width;  // from the glyph's left edge to the end of its area or the next one's start
    };
    const Case cases[] = {
        {"blue", {0x81}, 12},    {"yellow", {0x82}, 13}, {"inpt", {0x83}, 8},       {"pending", {0x84, 0x85}, 15},
        {"low power", {0x88}, 9}, {"grd", {0x89, 0x8A}, 15}, {"rad", {0x90}, 11},    {"hex", {0x8B}, 12},
        {"oct", {0x8C}, 12},     {"bin", {0x8D}, 13},    {"program", {0x8E, 0x8F}, 16},
        {"hyp", {0x86}, 13},
    };
    for (const Case& c : cases) {
        int total = 0;
        for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
            const unsigned char g = c.glyphs[i];
            EXPECT_TRUE(f.defined[g]) << c.name;
            for (int y = 0; y < f.cellHeight; ++y)
                for (int x = 0; x < f.cellWidth; ++x) {
                    if (!pixel(f, g, x, y)) continue;
                    ++total;
                    const int at = static_cast<int>(i) * f.cellWidth + x;
                    EXPECT_LT(y, 9) << c.name << " glyph 0x" << std::hex << int(g) << " row " << std::dec << y;
                    EXPECT_LT(at, c.width) << c.name << " column " << at;
                }
        }
        EXPECT_GT(total, 0) << c.name;
    }
}

// The signs are drawn over the cell of the digit before them: they keep to
// the lower right corner and never touch a pixel of a digit.
TEST(DisplayFont, SeparatorsLeaveTheDigitVisible)
{
    const Font& f = digital();
    ASSERT_NE(f.bits, nullptr);
    for (unsigned char sep : {'.', ','}) {
        EXPECT_GT(set_pixels(f, sep), 0) << sep;
        for (int y = 0; y < f.cellHeight; ++y)
            for (int x = 0; x < f.cellWidth; ++x) {
                if (!pixel(f, sep, x, y)) continue;
                EXPECT_GE(x, f.cellWidth / 2) << sep << " at " << x << "," << y;
                EXPECT_GE(y, f.cellHeight / 2) << sep << " at " << x << "," << y;
                for (unsigned char d = '0'; d <= '9'; ++d)
                    EXPECT_FALSE(pixel(f, d, x, y)) << sep << " hides digit " << d << " at " << x << "," << y;
            }
    }
}

// The number text stands at y = 4 over a 27-row background; rows from 23 on
// would fall into the status line.
TEST(DisplayFont, TextGlyphsStayAboveTheStatusLine)
{
    const Font& f = digital();
    ASSERT_NE(f.bits, nullptr);
    for (int c = 0x20; c <= 0xFF; ++c) {
        if (!f.defined[c] || (c >= 0x81 && c <= 0x90)) continue;
        for (int y = 23; y < f.cellHeight; ++y)
            for (int x = 0; x < f.cellWidth; ++x)
                EXPECT_FALSE(pixel(f, static_cast<unsigned char>(c), x, y)) << "0x" << std::hex << c;
    }
}
