// Reading a font source (*.font): the editable text form of a bitmap font.
// The format is described at the top of resources/calcfont.font.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

struct FontSource {
    std::string path;  // as given, for messages
    std::string file;  // font file name, e.g. "calcfont.fon"
    std::string face;
    int fileLine = 0, faceLine = 0;  // where they were named
    int cellWidth = 0, cellHeight = 0;
    int bytesPerRow = 0;
    std::vector<std::uint8_t> bits;         // 256 glyphs, cellHeight rows of bytesPerRow
    std::array<std::uint8_t, 256> defined{};  // 1 where a glyph block was given
};

// A fault in a source file, with the line it was found on (1-based).
struct SourceError {
    std::string path;
    int line;
    std::string message;
    std::string text() const;  // "path:line: error: message", as compilers write it
};

// Parses the text of a font source; throws SourceError.
FontSource parse_font(const std::string& path, const std::string& text);

}  // namespace resgen
