#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#ifndef QKT_FACE_FONTS
#define QKT_FACE_FONTS "/usr/share/fonts/truetype/dejavu"
#endif

namespace resgen {

namespace {

const char* file_name(FontFile f)
{
    switch (f) {
    case FontFile::Sans: return "DejaVuSans.ttf";
    case FontFile::SansBold: return "DejaVuSans-Bold.ttf";
    case FontFile::Condensed: return "DejaVuSansCondensed.ttf";
    case FontFile::CondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    }
    return "";
}

class Fonts {
public:
    Fonts()
    {
        if (FT_Init_FreeType(&library_)) throw std::runtime_error("cannot start FreeType");
    }
    ~Fonts()
    {
        for (FT_Face f : faces_)
            if (f) FT_Done_Face(f);
        FT_Done_FreeType(library_);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    FT_Face face(TextStyle style)
    {
        FT_Face& f = faces_[static_cast<int>(style.file)];
        if (!f) {
            const std::string path = std::string(QKT_FACE_FONTS) + "/" + file_name(style.file);
            if (FT_New_Face(library_, path.c_str(), 0, &f)) {
                f = nullptr;
                throw std::runtime_error("cannot open the font " + path +
                                         " (it comes with the Debian package fonts-dejavu-core)");
            }
        }
        if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(style.pixels)))
            throw std::runtime_error(std::string("no size ") + std::to_string(style.pixels) + " in " +
                                     file_name(style.file));
        return f;
    }

private:
    FT_Library library_ = nullptr;
    std::array<FT_Face, 4> faces_{};
};

Fonts& fonts()
{
    static Fonts f;
    return f;
}

std::vector<char32_t> decode(const std::string& s)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        if (i + extra >= s.size()) throw std::runtime_error("broken UTF-8 in \"" + s + "\"");
        for (int k = 1; k <= extra; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

// Up to this size letters are kept a column apart.
constexpr int kSmallText = 8;

bool combining(char32_t cp) { return cp >= 0x300 && cp < 0x370; }

// Superscript letters are drawn as the plain letter, smaller, raised to the
// height of the capitals: the font's own are too small to read at these sizes.
char32_t superscript_base(char32_t cp)
{
    switch (cp) {
    case 0x00B2: return U'2';
    case 0x00B3: return U'3';
    case 0x02E3: return U'x';
    default: return 0;
    }
}

// How much of a pixel a glyph covers, in the three steps the pictures use.
enum Level : std::uint8_t { kNone, kHalf, kFull };

Level level_of(unsigned char coverage)
{
    return coverage >= 128 ? kFull : coverage >= 56 ? kHalf : kNone;
}

struct Ink {
    int x, y;
    Level level;
};

struct Glyph {
    std::vector<Ink> pixels;  // relative to the pen on the baseline
    int advance = 0;  // in 1/64 pixel, as the outline has it before hinting
    int left = 0, top = 0, right = 0, bottom = 0;
};

Glyph render(char32_t cp, TextStyle style)
{
    FT_Face face = fonts().face(style);
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        throw std::runtime_error(std::string("no glyph ") + code + " in " + file_name(style.file));
    }
    // FreeType's own hinter snaps stems and heights to whole pixels, which
    // keeps glyphs this small apart; the grey levels are then cut down to
    // full and half ink.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT))
        throw std::runtime_error("cannot render a glyph of " + std::string(file_name(style.file)));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) throw std::runtime_error("FreeType gave no grey levels");

    Glyph g;
    g.advance = static_cast<int>((slot->linearHoriAdvance + 512) >> 10);
    g.left = g.top = 1 << 20;
    g.right = g.bottom = -(1 << 20);
    std::vector<Level> levels(bm.width);
    for (unsigned row = 0; row < bm.rows; ++row) {
        const unsigned char* cover = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col)
            levels[col] = level_of(cover[col]);
        // A thin stem that falls between two pixels covers each by about
        // half; it goes whole to the one it covers more, so that it stays
        // one sharp pixel wide instead of two faint ones.
        for (unsigned col = 0; col + 1 < bm.width; ++col) {
            const bool alone = (col == 0 || levels[col - 1] == kNone) && (col + 2 >= bm.width || levels[col + 2] == kNone);
            if (alone && levels[col] == kHalf && levels[col + 1] == kHalf && cover[col] + cover[col + 1] >= 176) {
                const bool left = cover[col] >= cover[col + 1];
                levels[col] = left ? kFull : kNone;
                levels[col + 1] = left ? kNone : kFull;
                ++col;
            }
        }
        for (unsigned col = 0; col < bm.width; ++col) {
            const Level level = levels[col];
            if (level == kNone) continue;
            const int x = slot->bitmap_left + static_cast<int>(col);
            const int y = static_cast<int>(row) - slot->bitmap_top;
            g.pixels.push_back({x, y, level});
            g.left = std::min(g.left, x);
            g.right = std::max(g.right, x + 1);
            g.top = std::min(g.top, y);
            g.bottom = std::max(g.bottom, y + 1);
        }
    }
    return g;
}

// The set pixels of a laid-out text, relative to pen 0 on baseline 0.
struct Layout {
    std::vector<Ink> pixels;
    TextBox box;
};

Layout lay_out(const std::string& utf8, TextStyle style)
{
    Layout out;
    // The pen moves by the true advances and each letter starts on the
    // pixel nearest to it, so that spacing errors do not add up.
    int pen64 = 0, pen = 0;
    bool any = false;
    // The ink box of the letter before, for a combining mark to sit on.
    int baseLeft = 0, baseRight = 0, baseTop = 0;
    for (char32_t cp : decode(utf8)) {
        int dx = pen, dy = 0;
        Glyph g;
        if (const char32_t base = superscript_base(cp)) {
            const TextStyle small{style.file, std::max(5, (style.pixels * 2 + 2) / 3)};
            g = render(base, small);
            dy = render(U'H', style).top - g.top;
        } else {
            g = render(cp, style);
        }
        if (g.pixels.empty()) {
            // A blank as wide as a small letter, so that words stay apart
            // from the letters' own clear columns.
            pen64 += std::max({g.advance, 3 * 64, style.pixels * 26});
            pen = (pen64 + 32) >> 6;
            continue;
        }
        if (combining(cp)) {
            // Without a shaper the mark is centred over the letter's ink, one
            // clear row above it.
            dx = (baseLeft + baseRight - (g.right - g.left)) / 2 - g.left;
            dy = baseTop - 1 - g.bottom;
        } else {
            // The hinter may round two letters this small into each other:
            // keep a clear column between their inks.
            pen = (pen64 + 32) >> 6;
            if (any && style.pixels <= kSmallText && pen + g.left <= baseRight) {
                pen = baseRight + 1 - g.left;
                pen64 = pen * 64;
            }
            dx = pen;
            baseLeft = pen + g.left;
            baseRight = pen + g.right;
            baseTop = g.top + dy;
            pen64 += g.advance;
            pen = (pen64 + 32) >> 6;
        }
        for (Ink p : g.pixels) out.pixels.push_back({p.x + dx, p.y + dy, p.level});
        const int l = g.left + dx, r = g.right + dx, t = g.top + dy, b = g.bottom + dy;
        if (!any) {
            out.box.left = l, out.box.right = r, out.box.top = t, out.box.bottom = b;
            any = true;
        } else {
            out.box.left = std::min(out.box.left, l);
            out.box.right = std::max(out.box.right, r);
            out.box.top = std::min(out.box.top, t);
            out.box.bottom = std::max(out.box.bottom, b);
        }
        if (combining(cp)) baseTop = std::min(baseTop, t);
    }
    out.box.advance = pen;
    return out;
}

Colour half_way(Colour a, Colour b)
{
    Colour m = 0;
    for (int shift : {0, 8, 16}) m |= (((a >> shift & 0xFF) + (b >> shift & 0xFF)) / 2) << shift;
    return m;
}

}  // namespace

TextBox measure_text(const std::string& utf8, TextStyle style) { return lay_out(utf8, style).box; }

void draw_text(Canvas& c, int x, int baseline, const std::string& utf8, TextStyle style, Colour colour)
{
    // Half ink is the colour half way to what lies under it.
    for (Ink p : lay_out(utf8, style).pixels) {
        const int px = x + p.x, py = baseline + p.y;
        c.set(px, py, p.level == kFull ? colour : half_way(colour, c.at(px, py)));
    }
}

void draw_text_left(Canvas& c, int x, int baseline, const std::string& utf8, TextStyle style, Colour colour)
{
    draw_text(c, x - measure_text(utf8, style).left, baseline, utf8, style, colour);
}

void draw_text_centred(Canvas& c, int cx, int baseline, const std::string& utf8, TextStyle style, Colour colour)
{
    const TextBox b = measure_text(utf8, style);
    draw_text(c, cx - b.left - b.width() / 2, baseline, utf8, style, colour);
}

void draw_text_right(Canvas& c, int right, int baseline, const std::string& utf8, TextStyle style, Colour colour)
{
    draw_text(c, right - measure_text(utf8, style).right, baseline, utf8, style, colour);
}

}  // namespace resgen
