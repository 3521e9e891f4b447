// The UI fonts rendered ahead: every glyph of the three faces, made at build
// time by qkt_uifont with FreeType from the font files of Debian's packages.
// Every build draws its UI text from them and needs neither FreeType nor the
// font files at run time. Internal to platform/.
#pragma once

#include <cstdint>

namespace qkt::detail::prerendered {

struct GlyphRecord {
    int left, top, width, height, advance;
    std::uint32_t offset;  // of the width * height coverage bytes in kCoverage
};

struct FaceRecord {
    int ascent, height;
    GlyphRecord glyphs[256];
};

// System, AnsiVar, TmsRmn: the order of UiFace.
extern const FaceRecord kFaces[3];
extern const std::uint8_t kCoverage[];

}  // namespace qkt::detail::prerendered
