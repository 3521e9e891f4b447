// "CALC_ICON", "CALC_COVR", "CALC_CURSOR" and "CALCZOOMCURSOR": 32 x 32 on
// a transparent ground (palette::kTransparent). The icons are the calculator
// in small, open and closed, in the colours of the face.
#include <cmath>

#include "palette.h"
#include "pictures.h"

namespace resgen {

namespace {

using namespace palette;

// The small calculator's body.
constexpr int kBodyX = 7, kBodyY = 1, kBodyW = 18, kBodyH = 30;

void draw_small_body(Canvas& c)
{
    c.fill_rect(0, 0, c.width(), c.height(), kTransparent);
    c.rounded_rect(kBodyX, kBodyY, kBodyW, kBodyH, 2, kBody, kOutline);
    c.hline(kBodyX + 2, kBodyY + 1, kBodyW - 4, kBodyLight);
    c.vline(kBodyX + 1, kBodyY + 2, kBodyH - 4, kBodyLight);
}

}  // namespace

void draw_open_icon(Canvas& c)
{
    draw_small_body(c);
    // The display window...
    c.frame(kBodyX + 2, kBodyY + 3, kBodyW - 4, 7, kRecess);
    c.fill_rect(kBodyX + 3, kBodyY + 4, kBodyW - 6, 5, kLcdField);
    // ...and five rows of four keys: function keys on top, then the shift
    // keys and the clear key at the left of the digits and operators.
    const KeyKind leftColumn[] = {KeyKind::Function, KeyKind::Function, KeyKind::Blue, KeyKind::Yellow,
                                  KeyKind::Clear};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            KeyKind kind = row < 2 ? KeyKind::Function : col == 3 ? KeyKind::Operator : KeyKind::Digit;
            if (col == 0) kind = leftColumn[row];
            const int x = kBodyX + 2 + col * 4, y = kBodyY + 12 + row * 3;
            c.hline(x, y, 3, key_colours(kind).top);
            c.hline(x, y + 1, 3, key_colours(kind).shade);
        }
}

void draw_closed_icon(Canvas& c)
{
    draw_small_body(c);
    const int x = kBodyX + 2, y = kBodyY + 3, w = kBodyW - 4, h = kBodyH - 5;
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
