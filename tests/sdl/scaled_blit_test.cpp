// The scaled copy a window's picture goes out in: the same pixels drawn at
// once or in bands of any height, starting anywhere in a source row's group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/sdl/scaled_blit.h"

namespace qkt::sdl {
namespace {

TEST(ScaleInto, BandsOfAnyHeightGiveThePictureDrawnAtOnce)
{
    constexpr int W = 7, H = 5;
    std::vector<std::uint32_t> picture(W * H);
    for (int i = 0; i < W * H; ++i) picture[i] = 0x010203u * static_cast<std::uint32_t>(i + 1);
    for (const int scale : {1, 3, 4}) {
        // The picture at (2, 1) of the target; the part drawn leaves one target column and row out each side.
        const int x = 2, y = 1, x0 = 3, y0 = 2, x1 = x + W * scale - 1, y1 = y + H * scale - 1;
        const int n = x1 - x0;
        std::vector<std::uint32_t> once(static_cast<std::size_t>(n) * (y1 - y0));
        ScaleInto(once.data(), n * 4u, x0, y0, x1, y1, x, y, scale, picture.data(), W);
        for (int dy = y0; dy < y1; ++dy)
            for (int dx = x0; dx < x1; ++dx)
                ASSERT_EQ(once[(dy - y0) * n + (dx - x0)], picture[(dy - y) / scale * W + (dx - x) / scale])
                    << "scale " << scale << " at " << dx << "," << dy;
        for (const int band : {1, 2, 5}) {
            std::vector<std::uint32_t> banded(once.size(), 0xDEADBEEF);
            for (int top = y0; top < y1; top += band)
                ScaleInto(banded.data() + (top - y0) * n, n * 4u, x0, top, x1, std::min(top + band, y1), x, y, scale,
                          picture.data(), W);
            EXPECT_EQ(banded, once) << "scale " << scale << ", bands of " << band;
        }
    }
}

}  // namespace
}  // namespace qkt::sdl
