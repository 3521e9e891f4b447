// Pictures as PNG files, to look at what the generator draws (--png-dir).
#pragma once

#include <string>

#include "canvas.h"

namespace resgen {

// Each pixel becomes a block of scale x scale; throws std::runtime_error.
// With alpha, the transparent colour of icons and cursors is transparent.
void write_png(const std::string& path, const Canvas& c, int scale, bool alpha = false);

}  // namespace resgen
