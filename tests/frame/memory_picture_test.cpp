// A picture resource in a memory DC: drawn whole, or each failing step named
// in the error box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_backend.h"
#include "frame/calc_globals.h"
#include "platform/platform.h"
#include "resources/resources.h"

namespace qkt::test {
namespace {

// Draws picture resources into a bitmap in memory and checks both the pixels and the error boxes
// that come up. The fixture starts the platform on a fake backend that answers boxes with IDOK and
// keeps them, so Boxes() can compare caption and text in order. Tests draw through target_, whose
// 300 x 100 bitmap is read back with GetPixel. The DC and its bitmap are made after the platform
// starts and deleted before it stops.
class MemoryPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend_.answer = IDOK;
        backend_.Start();
        CALC_ResetAll();
        target_ = CreateCompatibleDC(0);
        bitmap_ = CreateCompatibleBitmap(0, 300, 100);
        old_ = SelectObject(target_, bitmap_);
    }
    void TearDown() override
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // in first.
        SelectObject(target_, old_);
        DeleteDC(target_);
        DeleteObject(bitmap_);
        platform_stop();
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& b : backend_.boxes) texts.push_back(b.caption + ": " + b.text);
        return texts;
    }

    FakeBackend backend_;
    HDC target_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ old_ = 0;
};

TEST_F(MemoryPictureTest, DrawsTheWholePicture)
{
    const res::Bitmap* display = res::find_bitmap("DISPLAY");
    ASSERT_NE(display, nullptr);
    // A picture larger than the 300 x 100 target would be cut off, and the pixel comparison would
    // fail for that alone.
    ASSERT_LE(display->width, 300);
    ASSERT_LE(display->height, 100);
    const PictureErrorLines lines = {1, 2, 3, 4, kModuleFrame};
    {
        const MemoryPicture picture(target_, "DISPLAY", &lines);
        EXPECT_EQ(picture.Width(), display->width);
        EXPECT_EQ(picture.Height(), display->height);
        picture.Draw(target_);
    }
    int wrong = 0;
    for (int y = 0; y < display->height; ++y)
        for (int x = 0; x < display->width; ++x) {
            // The resource keeps red in bits 16 to 23 and blue in the lowest byte, a COLORREF the
            // other way round: 0x112233 must come back as RGB(0x11, 0x22, 0x33). Mismatches are
            // counted, so a bad picture gives one failure.
            const std::uint32_t p = display->pixels[y * display->width + x];
            wrong += GetPixel(target_, x, y) != RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(Boxes().empty());

    int width = -1, height = -1;
    EXPECT_TRUE(CALC_PictureSize("DISPLAY", &width, &height));
    EXPECT_EQ(width, display->width);
    EXPECT_EQ(height, display->height);
}

TEST_F(MemoryPictureTest, AMissingPictureNamesEachFailingStep)
{
    const PictureErrorLines lines = {11, 12, 13, 14, kModuleFace};
    const COLORREF before = GetPixel(target_, 0, 0);
    {
        const MemoryPicture picture(target_, "NO_SUCH_PICTURE", &lines);
        EXPECT_EQ(picture.Width(), 0);
        picture.Draw(target_);
    }
    // The memory DC itself is made: only load, size and select fail.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Warning or Error KT Calc: 00011\nCALCDESK",
                                                 "Warning or Error KT Calc: 00012\nCALCDESK",
                                                 "Warning or Error KT Calc: 00014\nCALCDESK"}));
    EXPECT_EQ(GetPixel(target_, 0, 0), before);

    // Without error lines it is quietly left out.
    { MemoryPicture(target_, "NO_SUCH_PICTURE").Draw(target_); }
    // The boxes pile up over the whole test, so three means that this draw added none.
    EXPECT_EQ(Boxes().size(), 3u);

    // Starting from -1 shows that a failing call sets both sizes to zero and does not just leave
    // them.
    int width = -1, height = -1;
    EXPECT_FALSE(CALC_PictureSize("NO_SUCH_PICTURE", &width, &height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

}  // namespace
}  // namespace qkt::test
