// The pictures drawn by the generator, as the face, the boxes and the
// magnifier load them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "protocol/key_table.h"
#include "resources/resources.h"

namespace {

using qkt::res::Bitmap;
using qkt::res::find_bitmap;

// Comparisons against this take the whole 32-bit value, so a transparent pixel must have a zero
// top byte as well as the magenta in the lower three.
constexpr std::uint32_t kTransparent = 0xFF00FF;

// Rows follow each other without padding: on a picture 200 wide, (15, 70) is element 70 * 200 + 15
// = 14015. Nothing is checked, so the caller must keep x and y inside the picture.
std::uint32_t pixel(const Bitmap& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y) * b.width + x]; }

bool same_pixels(const Bitmap& a, const Bitmap& b)
{
    // The sizes must agree first, because the loop below runs one index over both arrays.
    if (a.width != b.width || a.height != b.height) return false;
    for (int i = 0; i < a.width * a.height; ++i)
        if (a.pixels[i] != b.pixels[i]) return false;
    return true;
}

// Counts the pixels of colour c in the rectangle.
int count_in(const Bitmap& b, int x, int y, int w, int h, std::uint32_t c)
{
    // The rectangle is not clipped to the picture, so x + w and y + h must not exceed its width
    // and height.
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) n += pixel(b, xx, yy) == c;
    return n;
}

}  // namespace

TEST(Pictures, EveryKeyHasAReleasedAndAPressedPictureOfItsSize)
{
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    ASSERT_EQ(count, 37);
    for (int i = 0; i < count; ++i) {
        // The key table holds the common part of the two names; the suffixes _UP and _DN select
        // the released and the pressed picture.
        const std::string stem = keys[i].stem;
        const Bitmap* up = find_bitmap((stem + "_UP").c_str());
        const Bitmap* down = find_bitmap((stem + "_DN").c_str());
        ASSERT_NE(up, nullptr) << stem;
        ASSERT_NE(down, nullptr) << stem;
        EXPECT_EQ(up->width, keys[i].width) << stem;
        EXPECT_EQ(up->height, keys[i].height) << stem;
        EXPECT_EQ(down->width, keys[i].width) << stem;
        EXPECT_EQ(down->height, keys[i].height) << stem;
        // Pictures of different sizes also count as different here, so this says something about
        // the pixels only together with the four size checks above.
        EXPECT_FALSE(same_pixels(*up, *down)) << stem << ": a pressed key must look pressed";
    }
}

TEST(Pictures, OpenAndClosedFace)
{
    const Bitmap* open = find_bitmap("CALC_DESK");
    const Bitmap* closed = find_bitmap("COVR_DESK");
    const Bitmap* display = find_bitmap("DISPLAY");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);
    ASSERT_NE(display, nullptr);
    for (const Bitmap* b : {open, closed}) {
        EXPECT_EQ(b->width, 200) << b->name;
        EXPECT_EQ(b->height, 349) << b->name;
    }
    EXPECT_FALSE(same_pixels(*open, *closed));

    // The display window paints nothing while the calculator is off, so
    // the face shows there: plain liquid crystal, the display's own field.
    const std::uint32_t field = pixel(*display, 0, 3);
    // The rectangle ends at column 184 and row 107, inside the 200 x 349 face, and covers 169 * 37
    // = 6253 pixels.
    constexpr int kX = 15, kY = 70, kW = 169, kH = 37;
    EXPECT_EQ(count_in(*open, kX, kY, kW, kH, field), kW * kH);
    // The cover hides the display and every key.
    EXPECT_EQ(count_in(*closed, kX, kY, kW, kH, field), 0);
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    for (int i = 0; i < count; ++i) {
        const Bitmap* up = find_bitmap((std::string(keys[i].stem) + "_UP").c_str());
        ASSERT_NE(up, nullptr);
        // The released picture is laid over the closed face at the key's own position and equal
        // pixels are counted. A few may agree by chance, so the limit is a quarter: a key of 20 x
        // 20 may share at most 99 of its 400 pixels.
        int same = 0;
        for (int y = 0; y < up->height; ++y)
            for (int x = 0; x < up->width; ++x) same += pixel(*closed, keys[i].x + x, keys[i].y + y) == pixel(*up, x, y);
        EXPECT_LT(same, up->width * up->height / 4) << keys[i].stem << " shows through the cover";
    }
}

TEST(Pictures, BoxesZoomFrameIconsAndCursorsHaveTheirSizes)
{
    const struct {
        const char* name;
        int width, height;
    } cases[] = {
        {"DESKCALCZOOM", 105, 73}, {"LICENCE", 355, 214},  {"ABOUTBMPCL", 272, 479},    {"CALC_ICON", 32, 32},
        {"CALC_COVR", 32, 32},     {"CALC_CURSOR", 32, 32}, {"CALCZOOMCURSOR", 32, 32},
    };
    for (const auto& c : cases) {
        const Bitmap* b = find_bitmap(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->width, c.width) << c.name;
        EXPECT_EQ(b->height, c.height) << c.name;
    }
}

TEST(Pictures, TheAboutPictureLeavesAPlainFieldForTheVersion)
{
    // The about box writes the version there, blue on light grey.
    const Bitmap* about = find_bitmap("ABOUTBMPCL");
    ASSERT_NE(about, nullptr);
    // The field ends at column 168 and row 428, inside the 272 x 479 picture; a single pixel of
    // another colour in it fails the test.
    EXPECT_EQ(count_in(*about, 104, 410, 64, 18, 0xC0C0C0), 64 * 18);
}

TEST(Pictures, TheZoomFrameHoldsAWhiteFieldForTheEnlargement)
{
    const Bitmap* zoom = find_bitmap("DESKCALCZOOM");
    ASSERT_NE(zoom, nullptr);
    // The field leaves 5 pixels on each side: 5 + 95 + 5 = 105 and 5 + 63 + 5 = 73, the size of
    // the whole picture.
    EXPECT_EQ(count_in(*zoom, 5, 5, 95, 63, 0xFFFFFF), 95 * 63);
    // A border around it: no white all along the outer edge.
    EXPECT_LT(count_in(*zoom, 0, 0, zoom->width, 5, 0xFFFFFF), zoom->width * 5);
    // Row 68 is the first below the field (5 + 63). Of the strip's 105 * 5 = 525 pixels at least
    // one must not be white.
    EXPECT_LT(count_in(*zoom, 0, 68, zoom->width, 5, 0xFFFFFF), zoom->width * 5);
}

TEST(Pictures, IconsAndCursorsAreShapesOnATransparentGround)
{
    for (const char* name : {"CALC_ICON", "CALC_COVR", "CALC_CURSOR", "CALCZOOMCURSOR"}) {
        const Bitmap* b = find_bitmap(name);
        ASSERT_NE(b, nullptr) << name;
        const int clear = count_in(*b, 0, 0, b->width, b->height, kTransparent);
        EXPECT_GT(clear, 0) << name;
        // For 32 x 32 the limit is 1024 * 9 / 10 = 921 in integers, so at least 104 pixels must
        // belong to the shape.
        EXPECT_LT(clear, b->width * b->height * 9 / 10) << name << " is nearly empty";
    }
    // The arrow's hot spot is its tip, the top left pixel.
    const Bitmap* arrow = find_bitmap("CALC_CURSOR");
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(pixel(*arrow, 0, 0), kTransparent);
    const Bitmap* open = find_bitmap("CALC_ICON");
    const Bitmap* closed = find_bitmap("CALC_COVR");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);
    EXPECT_FALSE(same_pixels(*open, *closed));
}
