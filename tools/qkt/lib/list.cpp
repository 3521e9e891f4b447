// `qkt list FILE`: the listing of a program file, one line per program line,
// in the texts the display shows, UTF-8. The display font's glyphs in the
// labels become the symbols the face prints.
#include <ostream>

#include "program/program.h"
#include "tools/qkt/lib/qkt_tool.h"

namespace qkt {

namespace {

struct Glyph {
    unsigned char byte;
    const char* text;   // as the face prints it
    const char* ascii;  // in plain ASCII, for texts typed on any keyboard
};

// The glyphs of the display font that labels use.
constexpr Glyph kGlyphs[] = {
    {0x94, "\u221Ax", "sqrt"},                // √x
    {0x95, "x\u00B2", "x^2"},                 // x²
    {0x96, "x\u0304w", "xbarw"},              // x̄w, the weighted mean
    {0x97, "e\u02E3", "e^x"},                 // eˣ
    {0x98, "10\u02E3", "10^x"},               // 10ˣ
    {0x99, "x\u0304,y\u0304", "xbar,ybar"},  // x̄,ȳ
    {0x9C, "Sx", "Sx"},
    {0x9D, "Sy", "Sy"},
    {0x9E, "y\u02E3", "y^x"},                 // yˣ
    {0x9F, "x\u0302", "xhat"},                // x̂
    {0xA0, "1/x", "1/x"},
    {0xA1, "y\u0302", "yhat"},                // ŷ
    {0xA2, "\u03A3", "sigma"},                // Σ
    {0xA4, "\u03C0", "pi"},                   // π
    {0xA5, "\u00B1", "+/-"},                  // ±
    {0xA6, "\u2192", "->"},                   // →
    {0xAA, "\u2264", "<="},                   // ≤
    {0xAD, ".,", ".,"},                        // the swap of the radix marks
};

// Any other byte a file may hold that is no printable ASCII.
constexpr const char* kUnknown = "\uFFFD";

}  // namespace

std::string ListingText(const std::string& text, Spelling spelling)
{
    std::string out;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            out += ch;
            continue;
        }
        const char* symbol = kUnknown;
        for (const Glyph& g : kGlyphs)
            if (g.byte == c) symbol = spelling == Spelling::Ascii ? g.ascii : g.text;
        out += symbol;
    }
    return out;
}

std::string ListingOf(const std::vector<tagPRGLINE>& lines, Spelling spelling)
{
    std::string out;
    char text[kPrgTextSize];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CALC_FormatPrgLine(lines[i], static_cast<unsigned>(i), text, sizeof text);
        out += ListingText(text, spelling) + "\n";
    }
    return out;
}

int ListProgram(const std::string& file, std::ostream& out, std::ostream& err)
{
    std::vector<tagPRGLINE> lines;
    const PrgFileStatus status = CALC_ReadPrgFile(file.c_str(), &lines);
    if (status != PrgFileStatus::Ok) err << CALC_PrgFileMessage(status, file.c_str()) << "\n";
    if (status != PrgFileStatus::Ok && status != PrgFileStatus::Cut) return 2;
    out << ListingOf(lines);
    return 0;
}

}  // namespace qkt
