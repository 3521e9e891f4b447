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
    // A one-pixel frame just inside the rectangle.
    void frame(int x, int y, int w, int h, Colour c);
    // A one-pixel frame lit from the top left: light on the top and left
    // edges, dark on the bottom and right ones.
    void bevel(int x, int y, int w, int h, Colour light, Colour dark);
    // A rectangle with corners rounded by radius r, filled, with a one-pixel
    // outline along its edge.
    void rounded_rect(int x, int y, int w, int h, int r, Colour fill, Colour outline);
    // Copies src with its top left corner at (x, y).
    void blit(const Canvas& src, int x, int y);

    // Half the size: each 2 x 2 block becomes the colour of the picture
    // nearest to the block's average, so the small copy keeps the flat colours.
    Canvas half_size() const;

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

}  // namespace resgen
