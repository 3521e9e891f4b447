// "DISPLAY": the background of the number area of the display window.
#include "palette.h"
#include "pictures.h"

namespace resgen {

void draw_display(Canvas& c)
{
    using namespace palette;
    c.fill_rect(0, 0, c.width(), c.height(), kLcdField);
    // A shade along the top edge only: the status line below the picture is
    // cleared with copies of rows 3 to 14, so those rows stay plain field.
    c.hline(0, 0, c.width(), kLcdShadowDark);
    c.hline(0, 1, c.width(), kLcdShadowLight);
}

}  // namespace resgen
