/*
 * Draws flat-coloured shapes into a row-by-row pixel vector and makes a half-size copy of the
 * result. Shapes end in set or fill_rect, the two places that clip: frame and bevel become
 * one-pixel fills, while rounded_rect and blit go through set. half_size leaves its source
 * unchanged and picks only colours already in it, so no blended shades appear.
 */
#include "canvas.h"

#include <algorithm>

namespace resgen {

Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background)
{
}

Colour Canvas::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::set(int x, int y, Colour c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Canvas::fill_rect(int x, int y, int w, int h, Colour c)
{
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(yy) * width_ + x0,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(yy) * width_ + x1, c);
}

void Canvas::frame(int x, int y, int w, int h, Colour c)
{
    bevel(x, y, w, h, c, c);
}

void Canvas::bevel(int x, int y, int w, int h, Colour light, Colour dark)
{
    if (w <= 0 || h <= 0) return;
    hline(x, y, w, light);
    vline(x, y, h, light);
    // The dark edges start one pixel in, leaving the top right and bottom left corners light.
    hline(x + 1, y + h - 1, w - 1, dark);
    vline(x + w - 1, y + 1, h - 1, dark);
}

void Canvas::rounded_rect(int x, int y, int w, int h, int r, Colour fill, Colour outline)
{
    // Inside when within r of the inner rectangle, measured from pixel centres.
    const auto inside = [&](int px, int py) {
        if (px < x || py < y || px >= x + w || py >= y + h) return false;
        // Needs w and h of at least 2r + 1, or clamp gets its limits reversed.
        const int cx = std::clamp(px, x + r, x + w - 1 - r), cy = std::clamp(py, y + r, y + h - 1 - r);
        const int dx = px - cx, dy = py - cy;
        // The radius is a little under r + 1/2, kept in integers: with r = 3, offset (3, 1) gives
        // 40 <= 47 and is in, (3, 2) gives 52 and is out.
        return 4 * (dx * dx + dy * dy) <= (2 * r + 1) * (2 * r + 1) - 2;
    };
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            if (!inside(px, py)) continue;
            const bool edge = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
            set(px, py, edge ? outline : fill);
        }
}

void Canvas::blit(const Canvas& src, int x, int y)
{
    for (int yy = 0; yy < src.height(); ++yy)
        for (int xx = 0; xx < src.width(); ++xx) set(x + xx, y + yy, src.at(xx, yy));
}

Canvas Canvas::half_size() const
{
    std::vector<Colour> colours(pixels_);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    const auto channel = [](Colour c, int shift) { return static_cast<int>(c >> shift & 0xFF); };
    Canvas out((width_ + 1) / 2, (height_ + 1) / 2, 0);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int sum[3] = {0, 0, 0}, n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // With an odd size the last blocks hang over the edge; counting those pixels
                    // as 0 would darken the average.
                    if (2 * x + dx >= width_ || 2 * y + dy >= height_) continue;
                    const Colour c = at(2 * x + dx, 2 * y + dy);
                    for (int k = 0; k < 3; ++k) sum[k] += channel(c, 16 - 8 * k);
                    ++n;
                }
            Colour best = 0;
            long bestDistance = -1;
            for (Colour c : colours) {
                long d = 0;
                for (int k = 0; k < 3; ++k) {
                    // Comparing n times the colour with the sum avoids a rounded average.
                    const long e = channel(c, 16 - 8 * k) * n - sum[k];
                    d += e * e;
                }
                // On a tie the numerically lowest colour stays, as the list is sorted: two black
                // and two white pixels give black.
                if (bestDistance < 0 || d < bestDistance) best = c, bestDistance = d;
            }
            out.set(x, y, best);
        }
    return out;
}

}  // namespace resgen
