// The parts of the calculator that the open and the closed face share.
#pragma once

#include "canvas.h"

namespace resgen {

struct Rect {
    int x, y, w, h;
};

// Where the display window lies on the face.
constexpr Rect kDisplayWindow{15, 70, 169, 37};

// The backdrop, the body with its rim, and the brand at the top.
void draw_body(Canvas& c);
// The frame around the display window, with the window itself plain liquid crystal.
void draw_display_bezel(Canvas& c);
// The plate that carries the keys and their print: the keys of the key table
// with room for the legends above the first row.
Rect key_plate();
// The lid over the display and the keys.
void draw_cover(Canvas& c);

}  // namespace resgen
