// The UI fonts rendered ahead, for a build without FreeType (the browser, arm64):
// every glyph of the three faces as the desktop renders it, made at build time
// by qkt_uifont from the same font files. Internal to platform/.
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
