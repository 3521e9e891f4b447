// A picture being drawn by the generator: 0x00RRGGBB pixels, row after row.
#pragma once

#include <cstdint>
#include <vector>

namespace resgen {

using Colour = std::uint32_t;  // 0x00RRGGBB

class Canvas {
public:
    Canvas(int width, int height, Colour background);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Colour>& pixels() const { return pixels_; }

    Colour at(int x, int y) const;
    // Drawing is clipped to the canvas.
    void set(int x, int y, Colour c);
    void fill_rect(int x, int y, int w, int h, Colour c);
    void hline(int x, int y, int w, Colour c) { fill_rect(x, y, w, 1, c); }
    void vline(int x, int y, int h, Colour c) { fill_rect(x, y, 1, h, c); }

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

}  // namespace resgen
