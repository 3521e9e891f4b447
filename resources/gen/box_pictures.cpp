// "LICENCE" and "ABOUTBMPCL": the notice shown at start and the about
// picture, each with the calculator itself on it, drawn from the face.
#include "palette.h"
#include "pictures.h"
#include "text.h"

namespace resgen {

namespace {

using namespace palette;

constexpr TextStyle kTitleText{FontFile::SansBold, 22};
constexpr TextStyle kLineText{FontFile::Sans, 11};
constexpr TextStyle kSmallText{FontFile::Sans, 9};

// The about box writes the version here, blue on light grey.
constexpr int kVersionX = 107, kVersionY = 412;

void draw_box_frame(Canvas& c)
{
    c.fill_rect(0, 0, c.width(), c.height(), kBackdrop);
    c.bevel(0, 0, c.width(), c.height(), kWhite, kGreyShade);
    c.bevel(1, 1, c.width() - 2, c.height() - 2, kWhite, kGreyShade);
}

// An engraved line: shade with light under it.
void draw_rule(Canvas& c, int x, int y, int w)
{
    c.hline(x, y, w, kGreyShade);
    c.hline(x, y + 1, w, kWhite);
}

// A picture laid on the box in a thin dark frame.
void draw_framed(Canvas& c, const Canvas& picture, int x, int y)
{
    c.frame(x - 1, y - 1, picture.width() + 2, picture.height() + 2, kGreyShade);
    c.blit(picture, x, y);
}

}  // namespace

void draw_notice(Canvas& c)
{
    draw_box_frame(c);
    const Canvas small = assembled_face().half_size();
    const int top = (c.height() - small.height()) / 2;
    draw_framed(c, small, 20, top);

    const int x = 20 + small.width() + 24, right = c.width() - 20;
    draw_text_left(c, x, 56, "QKT Calc", kTitleText, kTitle);
    draw_text_left(c, x, 80, "A programmable scientific calculator", kLineText, kBlack);
    draw_rule(c, x, 94, right - x);
    draw_text_left(c, x, 116, "Version 02.00", kLineText, kBlack);
    draw_text_left(c, x, 136, "Every number is an 80-bit real.", kSmallText, kBlack);
    draw_text_left(c, x, 150, "Ten registers, statistics, programs.", kSmallText, kBlack);
    draw_rule(c, x, 164, right - x);
    draw_text_left(c, x, 184, "Click or press Enter to go on.", kSmallText, kGreyShade);
}

void draw_about(Canvas& c)
{
    draw_box_frame(c);
    draw_text_centred(c, c.width() / 2, 30, "QKT Calc", kTitleText, kTitle);
    draw_text_centred(c, c.width() / 2, 46, "A programmable scientific calculator", kSmallText, kBlack);
    const Canvas face = assembled_face();
    draw_framed(c, face, (c.width() - face.width()) / 2, 54);

    // The version goes on a plain field; the label stands before it.
    draw_text_right(c, kVersionX - 8, kVersionY + 12, "Version", kLineText, kBlack);
    c.bevel(kVersionX - 5, kVersionY - 4, 72, 24, kGreyShade, kWhite);
    c.fill_rect(kVersionX - 4, kVersionY - 3, 70, 22, kBackdrop);
    draw_rule(c, 20, 444, c.width() - 40);
    draw_text_centred(c, c.width() / 2, 464, "The QKT Calc team", kLineText, kBlack);
}

}  // namespace resgen
