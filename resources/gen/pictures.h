// The pictures the generator draws: one registry, each entry a resource name,
// a size and a small drawing function. A new picture is one more entry in
// picture_registry.cpp and its drawing function.
#pragma once

#include <vector>

#include "canvas.h"

namespace resgen {

struct PictureDef {
    const char* name;  // the resource name LoadBitmap looks up
    int width, height;
    void (*draw)(Canvas&);  // draws on a canvas of the given size
};

const std::vector<PictureDef>& picture_registry();

// Drawing functions, one file each.
void draw_display(Canvas& c);

}  // namespace resgen
