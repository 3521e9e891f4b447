/*
 * Turns the text of a bitmap font into packed glyph bits, one line at a time. run() numbers each
 * line and hands it to take(), which sends pixel rows to row() and treats everything else as the
 * end of the open glyph before reading its keyword. The cell size has to come before the first
 * glyph, because the bit table is sized from it once. The first fault throws SourceError, so a
 * caller gets a complete font or none.
 */
#include "font_source.h"

#include <charconv>
#include <sstream>

namespace resgen {

namespace {

// Bounds both cell sides, and so the bit table: at most 256 * 64 * 8 = 131072 bytes.
constexpr int kMaxCell = 64;

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// "0x41" or "65"; -1 when it is not a number.
long parse_number(const std::string& s)
{
    // A bare "0x" has no digits after the prefix, so it stays in base 10, stops at the 'x' and
    // gives -1. A minus sign is accepted, so callers check the range themselves.
    int base = 10;
    std::size_t start = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        start = 2;
    }
    long value = -1;
    const char* first = s.data() + start;
    const char* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, value, base);
    if (ec != std::errc() || ptr != last || first == last) return -1;
    return value;
}

std::string hex_code(int code)
{
    static const char digits[] = "0123456789ABCDEF";
    // Holds for 0 to 255 only, since each half indexes the 16 digits: 65 gives 4 and 1, "0x41".
    return std::string("0x") + digits[code >> 4] + digits[code & 15];
}

class Parser {
public:
    Parser(const std::string& path, const std::string& text) : path_(path), text_(text) { font_.path = path; }

    FontSource run()
    {
        std::istringstream in(text_);
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo_;
            // getline keeps the '\r' of a CRLF line, which would count as one more pixel in a row.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            take(line);
        }
        // No line follows the last glyph to close it, so its row count is checked here.
        end_glyph();
        if (font_.file.empty()) fail(lineNo_, "no 'file' line");
        if (font_.face.empty()) fail(lineNo_, "no 'face' line");
        if (font_.cellWidth == 0) fail(lineNo_, "no 'cell' line");
        bool any = false;
        for (auto d : font_.defined) any = any || d;
        if (!any) fail(lineNo_, "no glyphs");
        return font_;
    }

private:
    [[noreturn]] void fail(int line, const std::string& message) const { throw SourceError{path_, line, message}; }

    void take(const std::string& line)
    {
        // '#' and '.' mean pixels only while a glyph is open. A blank or ';' line closes the glyph
        // too, so one between two rows leaves the glyph short.
        if (inGlyph_ && !line.empty() && (line[0] == '#' || line[0] == '.')) {
            row(line);
            return;
        }
        end_glyph();
        if (line.empty() || line[0] == ';') return;
        const std::vector<std::string> w = words(line);
        if (w.empty()) return;
        if (w[0] == "file" || w[0] == "face") {
            if (w.size() != 2) fail(lineNo_, "'" + w[0] + "' takes one name");
            if (started_) fail(lineNo_, "'" + w[0] + "' after the first glyph");
            (w[0] == "file" ? font_.file : font_.face) = w[1];
            (w[0] == "file" ? font_.fileLine : font_.faceLine) = lineNo_;
        } else if (w[0] == "cell") {
            if (started_) fail(lineNo_, "'cell' after the first glyph");
            const long cw = w.size() == 3 ? parse_number(w[1]) : -1;
            const long ch = w.size() == 3 ? parse_number(w[2]) : -1;
            if (cw < 1 || ch < 1 || cw > kMaxCell || ch > kMaxCell)
                fail(lineNo_, "'cell' takes a width and a height from 1 to " + std::to_string(kMaxCell));
            font_.cellWidth = static_cast<int>(cw);
            font_.cellHeight = static_cast<int>(ch);
            // Rounds up to whole bytes: a width of 10 gives 17 / 8 = 2.
            font_.bytesPerRow = (font_.cellWidth + 7) / 8;
        } else if (w[0] == "char") {
            start_glyph(w);
        } else if (line[0] == '#' || line[0] == '.') {
            fail(lineNo_, "row outside a glyph");
        } else {
            fail(lineNo_, "unknown line '" + w[0] + "'");
        }
    }

    void start_glyph(const std::vector<std::string>& w)
    {
        if (font_.cellWidth == 0) fail(lineNo_, "'char' before 'cell'");
        if (w.size() < 2) fail(lineNo_, "'char' without a code");
        const long code = parse_number(w[1]);
        if (code < 0 || code > 255) fail(lineNo_, "unknown code '" + w[1] + "' (0x00 to 0xFF)");
        // Every code gets room, given or not, so a glyph's place follows from its code alone.
        if (!started_) font_.bits.assign(256u * font_.cellHeight * font_.bytesPerRow, 0);
        started_ = true;
        if (font_.defined[code])
            fail(lineNo_, "duplicate glyph " + hex_code(static_cast<int>(code)) + " (first at line " +
                              std::to_string(firstLine_[code]) + ")");
        font_.defined[code] = 1;
        firstLine_[code] = lineNo_;
        code_ = static_cast<int>(code);
        glyphLine_ = lineNo_;
        rows_ = 0;
        inGlyph_ = true;
    }

    void row(const std::string& line)
    {
        if (rows_ == font_.cellHeight)
            fail(lineNo_, "glyph " + hex_code(code_) + " has more than " + std::to_string(font_.cellHeight) + " rows");
        if (static_cast<int>(line.size()) != font_.cellWidth)
            fail(lineNo_, "row has " + std::to_string(line.size()) + " characters, expected " +
                              std::to_string(font_.cellWidth));
        // With 12 rows of 2 bytes, row 3 of code 65 starts at (65 * 12 + 3) * 2 = 1566. The two
        // checks above keep the write inside this glyph.
        std::uint8_t* out = font_.bits.data() +
                            (static_cast<std::size_t>(code_) * font_.cellHeight + rows_) * font_.bytesPerRow;
        for (int x = 0; x < font_.cellWidth; ++x) {
            const char c = line[x];
            // The leftmost pixel is the highest bit: x = 9 sets 0x40 in the second byte.
            if (c == '#')
                out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            else if (c != '.')
                fail(lineNo_, std::string("unexpected character '") + c + "' in a row (use '#' and '.')");
        }
        ++rows_;
    }

    void end_glyph()
    {
        if (!inGlyph_) return;
        inGlyph_ = false;
        // Reported at the 'char' line, as the line being read may be far below.
        if (rows_ != font_.cellHeight)
            fail(glyphLine_, "glyph " + hex_code(code_) + " has " + std::to_string(rows_) + " rows, expected " +
                                 std::to_string(font_.cellHeight));
    }

    const std::string& path_;
    const std::string& text_;
    FontSource font_;
    int lineNo_ = 0;
    bool started_ = false;
    bool inGlyph_ = false;
    int code_ = 0, glyphLine_ = 0, rows_ = 0;
    std::array<int, 256> firstLine_{};
};

}  // namespace

std::string SourceError::text() const { return path + ":" + std::to_string(line) + ": error: " + message; }

FontSource parse_font(const std::string& path, const std::string& text) { return Parser(path, text).run(); }

}  // namespace resgen
