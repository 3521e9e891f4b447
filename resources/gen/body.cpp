#include "body.h"

#include <algorithm>

#include "protocol/key_table.h"
#include "palette.h"
#include "pictures.h"
#include "text.h"

namespace resgen {

namespace {

using namespace palette;

constexpr TextStyle kBrandText{FontFile::SansBold, 11};
constexpr TextStyle kModelText{FontFile::Condensed, 7};

// The frame of the display window: from just under the brand to above the plate.
constexpr Rect kBezelRect{9, 50, 182, 66};

}  // namespace

void draw_body(Canvas& c)
{
    c.fill_rect(0, 0, c.width(), c.height(), kBackdrop);
    c.rounded_rect(0, 0, c.width(), c.height(), 5, kBody, kOutline);
    // The rim: lit along the top and the left, in shade along the bottom and the right.
    c.hline(4, 1, c.width() - 8, kBodyLight);
    c.vline(1, 4, c.height() - 8, kBodyLight);
    c.hline(4, c.height() - 2, c.width() - 8, kBodyDark);
    c.vline(c.width() - 2, 4, c.height() - 8, kBodyDark);

    draw_text_left(c, 12, 21, "QKT Calc", kBrandText, kPrint);
    // Two stripes in the colours of the shift planes.
    const int stripeX = 12 + measure_text("QKT Calc", kBrandText).width() + 8;
    c.fill_rect(stripeX, 13, c.width() - 12 - stripeX, 2, kBlueLegend);
    c.fill_rect(stripeX, 17, c.width() - 12 - stripeX, 2, kYellowLegend);
    draw_text_right(c, c.width() - 12, 33, "PROGRAMMABLE SCIENTIFIC", kModelText, kPrintDim);
}

void draw_display_bezel(Canvas& c)
{
    c.rounded_rect(kBezelRect.x, kBezelRect.y, kBezelRect.w, kBezelRect.h, 3, kBezel, kOutline);
    c.hline(kBezelRect.x + 3, kBezelRect.y + 1, kBezelRect.w - 6, kBezelLight);
    c.vline(kBezelRect.x + 1, kBezelRect.y + 3, kBezelRect.h - 6, kBezelLight);
    const Rect& d = kDisplayWindow;
    draw_text_centred(c, d.x + d.w / 2, d.y - 7, "80-BIT EXTENDED PRECISION", kModelText,
                      kPrintDim);
    // The window sits two pixels deep in the frame.
    c.bevel(d.x - 2, d.y - 2, d.w + 4, d.h + 4, kRecess, kBezelLight);
    c.bevel(d.x - 1, d.y - 1, d.w + 2, d.h + 2, kBodyDark, kBezel);
    c.fill_rect(d.x, d.y, d.w, d.h, kLcdField);
}

Rect key_plate()
{
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    int left = kFaceWidth, top = kFaceHeight, right = 0, bottom = 0;
    for (int i = 0; i < count; ++i) {
        left = std::min(left, keys[i].x);
        top = std::min(top, keys[i].y);
        right = std::max(right, keys[i].x + keys[i].width);
        bottom = std::max(bottom, keys[i].y + keys[i].height);
    }
    // Room for the legends above the first row, the letters beside the last
    // key of it and the print under the bottom row.
    left -= 9, right += 9, top -= 16, bottom += 11;
    return {left, top, right - left, bottom - top};
}

void draw_cover(Canvas& c)
{
    // The lid reaches from under the brand to the bottom, over the display and every key.
    const Rect lid{4, 40, c.width() - 8, c.height() - 44};
    c.rounded_rect(lid.x, lid.y, lid.w, lid.h, 4, kLid, kOutline);
    c.hline(lid.x + 3, lid.y + 1, lid.w - 6, kBodyLight);
    c.vline(lid.x + 1, lid.y + 3, lid.h - 6, kBodyLight);
    c.hline(lid.x + 3, lid.y + lid.h - 2, lid.w - 6, kBodyDark);
    c.vline(lid.x + lid.w - 2, lid.y + 3, lid.h - 6, kBodyDark);
    // Fine ribs for the grip.
    for (int y = lid.y + 6; y < lid.y + lid.h - 6; y += 4) c.hline(lid.x + 6, y, lid.w - 12, kLidRib);
    // A notch at the lower edge to lift it by.
    for (int y = 0; y < 4; ++y) c.hline(c.width() / 2 - 8 + y, lid.y + lid.h - 5 + y, 16 - 2 * y, kBodyDark);
    // A label plate in the middle.
    const Rect label{lid.x + 30, lid.y + 110, lid.w - 60, 44};
    c.rounded_rect(label.x, label.y, label.w, label.h, 3, kLabel, kOutline);
    c.hline(label.x + 3, label.y + 1, label.w - 6, kWhite);
    draw_text_centred(c, label.x + label.w / 2, label.y + 20, "QKT Calc", kBrandText, kOutline);
    draw_text_centred(c, label.x + label.w / 2, label.y + 34, "PROGRAMMABLE SCIENTIFIC", kModelText, kBody);
}

}  // namespace resgen
