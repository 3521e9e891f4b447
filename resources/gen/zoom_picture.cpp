// "DESKCALCZOOM": the magnifier's frame, a raised light border around the
// white field that the enlargement is drawn into.
#include "palette.h"
#include "pictures.h"

namespace resgen {

namespace {

// Where the zoom window draws the enlarged screen.
constexpr int kFieldX = 5, kFieldY = 5, kFieldW = 95, kFieldH = 63;

}  // namespace

void draw_zoom_frame(Canvas& c)
{
    using namespace palette;
    c.fill_rect(0, 0, c.width(), c.height(), kBackdrop);
    c.bevel(0, 0, c.width(), c.height(), kWhite, kBlack);
    c.bevel(1, 1, c.width() - 2, c.height() - 2, kBackdrop, kGreyShade);
    // The field lies a step below the frame.
    c.bevel(kFieldX - 1, kFieldY - 1, kFieldW + 2, kFieldH + 2, kGreyShade, kWhite);
    c.fill_rect(kFieldX, kFieldY, kFieldW, kFieldH, kWhite);
}

}  // namespace resgen
