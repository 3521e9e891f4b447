// What the build-time generator (resources/gen) writes into
// generated/resource_data.cpp, and what the lookups of this library read.
// Shared by the generator, which encodes pictures, and the library, which
// decodes them at first use.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/resources.h"

namespace qkt::res::data {

// A picture as palette indices in runs: each run is one byte of palette
// index followed by (run length - 1) as an unsigned LEB128 number. The runs
// cover width * height pixels, row after row.
struct PackedPicture {
    const char* name;
    int width, height;
    const std::uint32_t* palette;  // 0x00RRGGBB
    int paletteSize;
    const std::uint8_t* runs;
    std::size_t runsSize;
};

extern const PackedPicture kPictures[];
extern const int kPictureCount;
extern const Font kFonts[];
extern const int kFontCount;

}  // namespace qkt::res::data
