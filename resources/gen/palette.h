// The colours of the calculator, in one place for every picture: a small set
// of flat colours in the manner of a 16-colour screen, no gradients.
#pragma once

#include "canvas.h"

namespace resgen::palette {

// The liquid-crystal field: a light grey-green that the black digits stand out on.
constexpr Colour kLcdField = 0xB4C4A4;
// The shade under the upper edge of the display window, where the glass meets the face.
constexpr Colour kLcdShadowDark = 0x8C9A7E;
constexpr Colour kLcdShadowLight = 0xA2B192;

// Around the calculator (its rounded corners) and the field of the boxes.
constexpr Colour kBackdrop = 0xC0C0C0;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
constexpr Colour kGreyShade = 0x808080;  // the shaded edges of light frames
constexpr Colour kTitle = 0x000080;      // titles of the notice and about pictures
constexpr Colour kTransparent = 0xFF00FF;  // icons and cursors: no pixel here
constexpr Colour kLens = 0xCCE4FF;         // the glass of the magnifier cursor

// The body: dark, with a lit rim and a darker plate that carries the keys.
constexpr Colour kOutline = 0x101114;
constexpr Colour kBody = 0x3A3D44;
constexpr Colour kBodyLight = 0x60646E;
constexpr Colour kBodyDark = 0x24262B;
constexpr Colour kPlate = 0x2C2E34;
constexpr Colour kRecess = 0x121317;  // the holes the keys sit in

// The frame around the display window.
constexpr Colour kBezel = 0x4E525B;
constexpr Colour kBezelLight = 0x767B86;

// Print on the body.
constexpr Colour kPrint = 0xE4E6EA;      // brand, ON, the register names
constexpr Colour kPrintDim = 0x9EA3AD;   // model line, the letters A to F
constexpr Colour kBlueLegend = 0x5AA8FF;
constexpr Colour kYellowLegend = 0xF2D23C;

// The closed cover.
constexpr Colour kLid = 0x464A52;
constexpr Colour kLidRib = 0x3A3D44;
constexpr Colour kLabel = 0xB8BCC4;

// A key: the top, its lit upper and left edges, its shaded lower and right
// edges (the key's height), and the legend printed on the top.
struct KeyColours {
    Colour top, light, shade, legend;
};

enum class KeyKind { Function, Digit, Operator, Clear, Blue, Yellow };

constexpr KeyColours key_colours(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Digit: return {0xDCDCD4, 0xFFFFFF, 0x8E8E88, 0x101114};
    case KeyKind::Operator: return {0xA4AAB4, 0xD0D4DC, 0x5E626C, 0x101114};
    case KeyKind::Clear: return {0xC8402C, 0xF07A64, 0x6E1E14, 0xFFFFFF};
    case KeyKind::Blue: return {0x2C6CDC, 0x74A8F4, 0x163C84, 0xFFFFFF};
    case KeyKind::Yellow: return {0xEAC42C, 0xFFEC84, 0x8A6E10, 0x101114};
    case KeyKind::Function: break;
    }
    return {0x565A63, 0x868B96, 0x2A2C32, 0xFFFFFF};
}

// Which colours a key of the key table wears, by its control id.
constexpr KeyKind key_kind(int id)
{
    switch (id) {
    case 3018: return KeyKind::Blue;
    case 3036: return KeyKind::Yellow;
    case 3019: return KeyKind::Clear;
    case 3016: case 3022: case 3023: case 3025: case 3026: return KeyKind::Operator;
    case 3028: return KeyKind::Digit;  // the decimal point
    default: return id >= 3000 && id <= 3009 ? KeyKind::Digit : KeyKind::Function;
    }
}

}  // namespace resgen::palette
