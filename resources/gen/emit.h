// Writing the generated C++ source: font tables and packed pictures.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "canvas.h"
#include "font_source.h"

namespace resgen {

struct DrawnPicture {
    std::string name;
    Canvas canvas;
};

// Throws std::runtime_error for a picture that cannot be packed.
void emit_source(std::ostream& out, const std::vector<FontSource>& fonts, const std::vector<DrawnPicture>& pictures);

// The run-length form of packed_data.h: palette indices in runs.
struct Packed {
    std::vector<Colour> palette;
    std::vector<std::uint8_t> runs;
};
Packed pack_picture(const DrawnPicture& picture);

}  // namespace resgen
