// "CALC_ICON", "CALC_COVR", "CALC_CURSOR" and "CALCZOOMCURSOR": 32 x 32 on
// a transparent ground (palette::kTransparent). The icons are the calculator
// in small, open and closed, in the colours of the face; the open one is
// drawn at every size of the desktop's icon theme as well.
#include <algorithm>
#include <cmath>

#include "palette.h"
#include "pictures.h"

namespace resgen {

namespace {

using namespace palette;

// The small calculator on a canvas of any size: its places are those of
// the 32-pixel icon, scaled; what is a pixel there is at least one here.
struct IconGrid {
    double unit;
    int at(double v) const { return static_cast<int>(std::lround(v * unit)); }
    int len(double v) const { return std::max(1, at(v)); }
};

constexpr double kBodyX = 7, kBodyY = 1, kBodyW = 18, kBodyH = 30;

IconGrid draw_small_body(Canvas& c)
{
    const IconGrid g{c.width() / 32.0};
    c.fill_rect(0, 0, c.width(), c.height(), kTransparent);
    c.rounded_rect(g.at(kBodyX), g.at(kBodyY), g.len(kBodyW), g.len(kBodyH), g.len(2), kBody, kOutline);
    c.fill_rect(g.at(kBodyX + 2), g.at(kBodyY + 1), g.len(kBodyW - 4), g.len(1), kBodyLight);
    c.fill_rect(g.at(kBodyX + 1), g.at(kBodyY + 2), g.len(1), g.len(kBodyH - 4), kBodyLight);
    return g;
}

}  // namespace

void draw_open_icon(Canvas& c)
{
    const IconGrid g = draw_small_body(c);
    // The display window...
    c.fill_rect(g.at(kBodyX + 2), g.at(kBodyY + 3), g.len(kBodyW - 4), g.len(7), kRecess);
    c.fill_rect(g.at(kBodyX + 3), g.at(kBodyY + 4), g.len(kBodyW - 6), g.len(5), kLcdField);
    // ...and five rows of four keys: function keys on top, then the shift
    // keys and the clear key at the left of the digits and operators. Keys
    // keep a pixel apart; below 32 pixels one row of function keys goes.
    const KeyKind leftColumn[] = {KeyKind::Function, KeyKind::Function, KeyKind::Blue, KeyKind::Yellow,
                                  KeyKind::Clear};
    const bool small = g.unit < 1;
    const int stepX = std::max(2, g.at(4)), stepY = std::max(2, g.at(3));
    const int keyW = std::max(1, stepX - g.len(1)), lineH = g.len(1);
    for (int row = small ? 1 : 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            KeyKind kind = row < 2 ? KeyKind::Function : col == 3 ? KeyKind::Operator : KeyKind::Digit;
            if (col == 0) kind = leftColumn[row];
            const int x = g.at(kBodyX + 2) + col * stepX, y = g.at(kBodyY + 12) + (row - (small ? 1 : 0)) * stepY;
            c.fill_rect(x, y, keyW, lineH, key_colours(kind).top);
            // Too small for a shade, the key is its top alone.
            if (!small) c.fill_rect(x, y + lineH, keyW, lineH, key_colours(kind).shade);
        }
}

void draw_closed_icon(Canvas& c)
{
    draw_small_body(c);
    const int x = static_cast<int>(kBodyX) + 2, y = static_cast<int>(kBodyY) + 3;
    const int w = static_cast<int>(kBodyW) - 4, h = static_cast<int>(kBodyH) - 5;
    c.fill_rect(x, y, w, h, kLid);
    c.bevel(x, y, w, h, kBodyLight, kBodyDark);
    for (int yy = y + 2; yy < y + h - 1; yy += 2) c.hline(x + 2, yy, w - 4, kLidRib);
    c.fill_rect(x + 3, y + 9, w - 6, 5, kLabel);
}

void draw_arrow_cursor(Canvas& c)
{
    // The pointer; its tip, the hot spot, is the top left pixel.
    static const char* const kArrow[] = {
        "X",          "XX",         "X.X",        "X..X",       "X...X",      "X....X",      "X.....X",
        "X......X",   "X.......X",  "X........X", "X.....XXXXX", "X..X..X",   "X.X X..X",    "XX  X..X",
        "X    X..X",  "     X..X",  "      X..X", "      X..X",  "       XX",
    };
    c.fill_rect(0, 0, c.width(), c.height(), kTransparent);
    int y = 0;
    for (const char* row : kArrow) {
        for (int x = 0; row[x]; ++x)
            if (row[x] != ' ') c.set(x, y, row[x] == 'X' ? kBlack : kWhite);
        ++y;
    }
}

void draw_zoom_cursor(Canvas& c)
{
    // A magnifying glass; the hot spot is the middle of the lens, (11, 11).
    c.fill_rect(0, 0, c.width(), c.height(), kTransparent);
    constexpr double kCx = 11, kCy = 11;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const double d = std::hypot(x - kCx, y - kCy);
            if (d <= 6.5) c.set(x, y, kLens);
            else if (d <= 8.6) c.set(x, y, kBlack);
            // The handle, from the rim to the lower right.
            const double along = (x - kCx + y - kCy) / std::sqrt(2.0);
            const double across = std::fabs(x - y) / std::sqrt(2.0);
            if (along > 8.5 && along < 19.5 && across <= 2.0) c.set(x, y, kBlack);
        }
    // A glint on the glass.
    c.set(8, 7, kWhite), c.set(7, 8, kWhite), c.set(9, 7, kWhite), c.set(7, 9, kWhite);
}

}  // namespace resgen
