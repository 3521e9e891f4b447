/*
 * Builds the list of pictures to draw: ten fixed entries, then a released and a pressed one for
 * each key in the key table. The list is made on the first call to picture_registry() and shared
 * by later calls.
 */
#include "pictures.h"

namespace resgen {

namespace {

std::vector<PictureDef> all_pictures()
{
    // Icons and cursors are pictures like the others, except that a pixel
    // of exactly 0xFF00FF (palette::kTransparent) is transparent there.
    std::vector<PictureDef> v = {
        {"DISPLAY", 169, 27, draw_display},
        {"CALC_DESK", kFaceWidth, kFaceHeight, draw_open_face},
        {"COVR_DESK", kFaceWidth, kFaceHeight, draw_closed_face},
        {"DESKCALCZOOM", 105, 73, draw_zoom_frame},
        {"LICENCE", 355, 214, draw_notice},
        {"ABOUTBMPCL", 272, 479, draw_about},
        {"CALC_ICON", 32, 32, draw_open_icon},
        {"CALC_COVR", 32, 32, draw_closed_icon},
        {"CALC_CURSOR", 32, 32, draw_arrow_cursor},
        {"CALCZOOMCURSOR", 32, 32, draw_zoom_cursor},
    };
    int count = 0;
    const tagKEYDEF* keys = CALC_KeyTable(&count);
    for (int i = 0; i < count; ++i) {
        const tagKEYDEF& k = keys[i];
        // k refers to the table's own entry, not to a copy, so the table has to stay in place as
        // long as the registry, whose functions run later.
        v.push_back({std::string(k.stem) + "_UP", k.width, k.height, [&k](Canvas& c) { draw_key(c, k, false); }});
        v.push_back({std::string(k.stem) + "_DN", k.width, k.height, [&k](Canvas& c) { draw_key(c, k, true); }});
    }
    return v;
}

}  // namespace

const std::vector<PictureDef>& picture_registry()
{
    static const std::vector<PictureDef> kPictures = all_pictures();
    return kPictures;
}

}  // namespace resgen
