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

}  // namespace resgen
