// The colours of the calculator, in one place for every picture.
#pragma once

#include "canvas.h"

namespace resgen::palette {

// The liquid-crystal field: a light grey-green that the black digits stand out on.
constexpr Colour kLcdField = 0xB4C4A4;
// The shade under the upper edge of the display window, where the glass meets the face.
constexpr Colour kLcdShadowDark = 0x8C9A7E;
constexpr Colour kLcdShadowLight = 0xA2B192;

}  // namespace resgen::palette
