#include "pictures.h"

namespace resgen {

const std::vector<PictureDef>& picture_registry()
{
    static const std::vector<PictureDef> kPictures = {
        {"DISPLAY", 169, 27, draw_display},
    };
    return kPictures;
}

}  // namespace resgen
