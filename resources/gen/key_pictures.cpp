// "<stem>_UP" and "<stem>_DN": the key tops, released and pressed, with the
// legend of the key table. A pressed key sits one pixel lower: its lit edge
// goes into shade and its legend moves down with it.
#include "palette.h"
#include "pictures.h"
#include "text.h"

namespace resgen {

namespace {

using namespace palette;

TextStyle legend_style(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Digit:
    case KeyKind::Operator: return {FontFile::SansBold, 10};
    case KeyKind::Clear: return {FontFile::SansBold, 9};
    default: return {FontFile::CondensedBold, 8};
    }
}

}  // namespace

void draw_key(Canvas& c, const tagKEYDEF& k, bool pressed)
{
    const KeyKind kind = key_kind(k.id);
    const KeyColours kc = key_colours(kind);
    const int w = c.width(), h = c.height();
    c.fill_rect(0, 0, w, h, kc.top);
    c.frame(0, 0, w, h, kOutline);
    for (int x : {0, w - 1})
        for (int y : {0, h - 1}) c.set(x, y, kRecess);  // the corners show the hole: a rounded key

    // The top of a released key spans rows 1 to h - 4 over two rows of its
    // side; pressed, it spans rows 2 to h - 3 over one.
    const int top = pressed ? 2 : 1, bottom = pressed ? h - 3 : h - 4;
    if (pressed) {
        c.hline(1, 1, w - 2, kc.shade);
        c.vline(1, 1, h - 2, kc.shade);
    } else {
        c.hline(1, 1, w - 3, kc.light);
        c.vline(1, 1, h - 4, kc.light);
        c.hline(1, h - 3, w - 2, kc.shade);
        c.vline(w - 2, 1, h - 3, kc.shade);
    }
    c.hline(1, h - 2, w - 2, kc.shade);

    const TextStyle style = legend_style(kind);
    const int capHeight = measure_text("H", style).height();
    const int baseline = top + (bottom - top + 1 + capHeight) / 2;
    draw_text_centred(c, w / 2, baseline, k.face, style, kc.legend);
}

}  // namespace resgen
