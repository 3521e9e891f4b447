// The pictures the generator draws: one registry, each entry a resource name,
// a size and a small drawing function. A new picture is one more entry in
// picture_registry.cpp and its drawing function.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "protocol/key_table.h"

namespace resgen {

struct PictureDef {
    std::string name;  // the resource name LoadBitmap looks up
    int width, height;
    std::function<void(Canvas&)> draw;  // draws on a canvas of the given size
};

const std::vector<PictureDef>& picture_registry();

// The size of the calculator's face, open or closed.
constexpr int kFaceWidth = 200, kFaceHeight = 349;

// Drawing functions, one file per kind of picture.
void draw_display(Canvas& c);
void draw_open_face(Canvas& c);    // CALC_DESK
void draw_closed_face(Canvas& c);  // COVR_DESK
void draw_key(Canvas& c, const tagKEYDEF& key, bool pressed);
// The open face with every key released on it, as the user sees it.
Canvas assembled_face();
void draw_zoom_frame(Canvas& c);
void draw_notice(Canvas& c);
void draw_about(Canvas& c);
void draw_open_icon(Canvas& c);
void draw_closed_icon(Canvas& c);
void draw_arrow_cursor(Canvas& c);
void draw_zoom_cursor(Canvas& c);

}  // namespace resgen
