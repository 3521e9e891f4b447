// Golden pictures of the face: the calculator's client area (the face with
// its keys and display, without the window caption) after a few scripts,
// compared pixel for pixel with the reviewed pictures in tests/golden/.
// QKT_UPDATE_GOLDEN=1 writes the pictures anew, for review by eye.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_harness.h"

namespace qkt::test {
namespace {

// Pixels lie row by row from the top with no padding, so pixel (x, y) is pixels[y * width + x].
// ReadPng and Crop both fill it this way, which lets CheckGolden compare two pictures index by
// index.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

bool ReadPng(const std::string& path, Picture& out)
{
    // The structure must be zeroed and carry its version before libpng will take it. The begin
    // call then fills in the size, which has to be known before the buffer can be allocated.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_BGRA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    // A row stride of 0 means tightly packed rows, matching the layout of Picture. If this step
    // fails, out already has its size and zeroed pixels, so callers must go by the return value.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return false;
    // Drops the alpha byte, leaving only colour. The screen's pixels are compared as they come, so
    // they match only if their top byte is zero.
    for (std::uint32_t& p : out.pixels) p &= 0x00FFFFFF;
    return true;
}

struct Area {
    int x, y, width, height;
};
// The client area of the main window at its start place (0, 0).
constexpr Area kFace{1, 20, 200, 349};

// Copies the area out of the full screen, whose rows are screenWidth pixels long. With a 640 pixel
// wide screen, kFace starts at index 20 * 640 + 1 = 12801. There is no bounds check here;
// CheckGolden makes sure that the area fits before calling.
Picture Crop(const KeysState& s, const Area& a)
{
    Picture part;
    part.width = a.width;
    part.height = a.height;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            part.pixels.push_back(s.screen[static_cast<std::size_t>(a.y + y) * s.screenWidth + a.x + x]);
    return part;
}

void CheckGolden(const char* name, const std::string& script, const Area& area = kFace)
{
    auto options = ScriptOptions(script);
    ASSERT_TRUE(options);
    // Without this flag the run returns an empty screen of size 0 by 0, and the size checks below
    // would fail.
    options->screen = true;
    const KeysState s = RunKeys(*options);
    ASSERT_GE(s.screenWidth, area.x + area.width);
    ASSERT_GE(s.screenHeight, area.y + area.height);
    const Picture face = Crop(s, area);
    const std::string path = std::string(QKT_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    // In update mode the picture is written and nothing is compared, so such a run says nothing
    // about whether the face has changed.
    if (std::getenv("QKT_UPDATE_GOLDEN")) {
        std::string error;
        ASSERT_TRUE(WritePng(path, face.pixels.data(), face.width, face.height, error)) << error;
        return;
    }
    Picture golden;
    ASSERT_TRUE(ReadPng(path, golden)) << "missing " << path << " (QKT_UPDATE_GOLDEN=1 makes it)";
    ASSERT_EQ(golden.width, face.width);
    ASSERT_EQ(golden.height, face.height);
    int differ = 0;
    // Each comparison adds 0 or 1. The sizes were checked above, so one index means the same place
    // in both pictures.
    for (std::size_t i = 0; i < face.pixels.size(); ++i) differ += face.pixels[i] != golden.pixels[i];
    if (differ) {
        std::string error;
        const std::string actual = ::testing::TempDir() + name + "-actual.png";
        WritePng(actual, face.pixels.data(), face.width, face.height, error);
        ADD_FAILURE() << differ << " pixels differ from " << path << "; this run's picture: " << actual;
    }
}

TEST(Golden, ClosedCoverAtStart) { CheckGolden("closed", "wait:10001"); }

TEST(Golden, OpenWithAnEntry) { CheckGolden("entry", "sys:2001 wait:10001 c 1 2 3 4 . 5 6 blue"); }

TEST(Golden, HexPageWithAnnunciators)
{
    CheckGolden("hex", "sys:2001 wait:10001 c 1 chs blue 4 yellow cos 7 input ( 2 + .");
}

TEST(Golden, ErrorText) { CheckGolden("error", "sys:2001 wait:10001 c 1 / 0 ="); }

// The script ends without releasing the button, so the popup is still up when the screen is
// copied. The pointer at x = 140 is to the right of the compared area, which covers x from 1 to
// 107.
TEST(Golden, MagnifierOverAKey)
{
    // The right button held over key 9: the popup at (1, 256) shows it enlarged.
    CheckGolden("zoom", "sys:2001 wait:10001 c 7 mouse:move:140,257 mouse:rdown:140,257", Area{1, 256, 107, 94});
}

TEST(ScreenCopy, OnlyWhenAPictureIsAskedFor)
{
    std::string error;
    const struct {
        std::vector<std::string> args;
        bool screen;
    } cases[] = {
        {{"c", "1"}, false},
        {{"--png", "unused.png", "c", "1"}, true},
    };
    for (const auto& c : cases) {
        const auto options = ParseKeysArguments(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->screen, c.screen) << c.args[0];
        const KeysState s = RunKeys(*options);
        EXPECT_EQ(s.screen.size(), c.screen ? 640u * 480u : 0u) << c.args[0];
        EXPECT_EQ(s.screenWidth, c.screen ? 640 : 0) << c.args[0];
    }
}

}  // namespace
}  // namespace qkt::test
