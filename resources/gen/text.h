// Text in pictures: glyphs of a DejaVu font file (Debian's fonts-dejavu-core)
// rendered by FreeType, hinted for one bit per pixel, so that every printed
// letter is one flat colour like the rest of the pictures.
#pragma once

#include <string>

#include "canvas.h"

namespace resgen {

enum class FontFile { Sans, SansBold, Condensed, CondensedBold };

struct TextStyle {
    FontFile file;
    int pixels;  // em size in pixels
};

// The ink of a text laid out from pen position 0 on baseline 0: the box the
// set pixels cover (empty when nothing is set) and the pen advance.
struct TextBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // right, bottom exclusive; y grows down
    int advance = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Both throw std::runtime_error naming the font file when it is missing.
TextBox measure_text(const std::string& utf8, TextStyle style);
// Draws with the pen starting at x on the given baseline.
void draw_text(Canvas& c, int x, int baseline, const std::string& utf8, TextStyle style, Colour colour);

// Places the ink of the text: its left edge at x, respectively its centre
// at cx, and its baseline on the given row.
void draw_text_left(Canvas& c, int x, int baseline, const std::string& utf8, TextStyle style, Colour colour);
void draw_text_centred(Canvas& c, int cx, int baseline, const std::string& utf8, TextStyle style, Colour colour);
void draw_text_right(Canvas& c, int right, int baseline, const std::string& utf8, TextStyle style, Colour colour);

}  // namespace resgen
