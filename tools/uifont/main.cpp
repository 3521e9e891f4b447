// Writes the UI fonts' glyphs, as FreeType renders them here, as C++ data for
// the programs, which draw their UI text from it: qkt_uifont OUT.cpp
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/ui_font.h"

// Returns 2 for wrong usage and 1 when the output stream has failed, be it on opening or on
// writing.
int main(int argc, char** argv)
{
    using namespace qkt::detail;
    if (argc != 2) {
        std::fprintf(stderr, "usage: qkt_uifont OUT.cpp\n");
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "// Made by qkt_uifont.\n#include \"platform/prerendered/ui_font_prerendered.h\"\n\n"
           "namespace qkt::detail::prerendered {\n\nconst FaceRecord kFaces[3] = {\n";
    // Holds the pixels of all three faces in one run, so offsets go on counting from face to face.
    std::vector<std::uint8_t> coverage;
    for (UiFace face : {UiFace::System, UiFace::AnsiVar, UiFace::TmsRmn}) {
        UiFont& font = GetUiFont(face);
        out << "    {" << font.ascent() << ", " << font.height() << ", {\n";
        for (int c = 0; c < 256; ++c) {
            const UiGlyph& g = font.glyph(static_cast<unsigned char>(c));
            // The last number is the size before this glyph's bytes are added, that is, where they
            // start; the insert must stay after it. A glyph without pixels shares its offset with
            // the next.
            out << "        {" << g.left << ", " << g.top << ", " << g.width << ", " << g.height << ", " << g.advance
                << ", " << coverage.size() << "},\n";
            coverage.insert(coverage.end(), g.coverage.begin(), g.coverage.end());
        }
        out << "    }},\n";
    }
    out << "};\n\nconst std::uint8_t kCoverage[] = {";
    // Breaks the line before every 24th value; unsigned() makes the bytes print as numbers, not
    // characters.
    for (std::size_t i = 0; i < coverage.size(); ++i) out << (i % 24 ? "" : "\n    ") << unsigned(coverage[i]) << ",";
    out << "0};\n\n}  // namespace qkt::detail::prerendered\n";
    return out ? 0 : 1;
}
