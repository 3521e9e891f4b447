// The UI fonts (captions, menus, boxes, buttons, the dialogs' Tms Rmn): the
// glyphs rendered at build time (ui_font_prerendered.cpp), which the tool
// qkt_uifont renders from font files of Debian's packages through FreeType
// (tools/uifont/freetype_font.cpp). Internal to platform/.
#pragma once

#include <cstdint>
#include <vector>

namespace qkt::detail {

enum class UiFace { System, AnsiVar, TmsRmn };  // TmsRmn: the dialogs' font

struct UiGlyph {
    int left = 0, top = 0;  // of the picture, from the pen on the baseline (top: upwards)
    int width = 0, height = 0;
    int advance = 0;        // whole pixels
    std::vector<std::uint8_t> coverage;  // width * height, 0 to 255
};

class UiFont {
public:
    virtual ~UiFont() = default;
    // The cell: ascent + descent = height.
    virtual int ascent() const = 0;
    virtual int height() const = 0;
    // The glyph of an ANSI (Windows-1252) character, rendered on first use.
    virtual const UiGlyph& glyph(unsigned char ch) = 0;
};

// Made on first use, kept for the life of the process. Rendered without its
// font file, a face still measures (a plain cell per character) but draws nothing.
UiFont& GetUiFont(UiFace face);

}  // namespace qkt::detail
