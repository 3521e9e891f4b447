// The UI fonts through FreeType, bitmap faces of Debian's xfonts-75dpi as
// the old system had them: Adobe Helvetica Bold of 12 pixels as the system
// font (the caption and menu font), Helvetica of 10 pixels as the
// variable-pitch font. The dialogs' "Tms Rmn" is Adobe Times Roman: the
// dialogs ask for 6 points, and the old system's smallest Tms Rmn was 8
// points on a 96-dpi screen, an em of 10 to 11 pixels, that is the 10-pixel
// timR10. Glyphs are taken once per character.
#include "platform/ui_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace qkt::detail {

namespace {

// Where Debian's fonts-dejavu-core puts them, and where other systems do.
constexpr const char* kFontDirs[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu",
    "/usr/share/fonts/truetype",
    "/usr/local/share/fonts",
    "/usr/share/fonts/X11/75dpi",
};

struct FaceSpec {
    const char* file;
    int pixels;  // the em in pixels
    // Stand-in cell when the file is missing.
    int fallbackAscent, fallbackHeight, fallbackAdvance;
};
constexpr FaceSpec kSystem{"helvB12-ISO8859-1.pcf.gz", 12, 11, 14, 7};
constexpr FaceSpec kAnsiVar{"helvR10-ISO8859-1.pcf.gz", 10, 9, 12, 6};
constexpr FaceSpec kTmsRmn{"timR10.pcf.gz", 10, 9, 12, 5};

// Windows-1252 at 0x80-0x9F; everything else is Latin-1. 0: no character.
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

unsigned Unicode(unsigned char ch)
{
    if (ch >= 0x80 && ch < 0xA0) return kCp1252High[ch - 0x80];
    return ch;
}

std::string FindFontFile(const char* file)
{
    for (const char* dir : kFontDirs) {
        std::string path = std::string(dir) + "/" + file;
        struct stat st {};
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    }
    return {};
}

class Library {
public:
    ~Library()
    {
        if (lib_) FT_Done_FreeType(lib_);
    }
    FT_Library get()
    {
        if (!tried_) {
            tried_ = true;
            if (FT_Init_FreeType(&lib_) != 0) lib_ = nullptr;
        }
        return lib_;
    }

private:
    FT_Library lib_ = nullptr;
    bool tried_ = false;
};

Library& TheLibrary()
{
    static Library library;
    return library;
}

class FreeTypeFont final : public UiFont {
public:
    explicit FreeTypeFont(const FaceSpec& spec) : spec_(spec)
    {
        ascent_ = spec.fallbackAscent;
        height_ = spec.fallbackHeight;
        FT_Library lib = TheLibrary().get();
        const std::string path = FindFontFile(spec.file);
        if (!lib || path.empty() || FT_New_Face(lib, path.c_str(), 0, &face_) != 0) {
            face_ = nullptr;
            return;
        }
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(spec.pixels)) != 0) {
            FT_Done_Face(face_);
            face_ = nullptr;
            return;
        }
        if (!FT_IS_SCALABLE(face_)) {
            // A bitmap strike: its cell as it is.
            ascent_ = static_cast<int>(face_->size->metrics.ascender >> 6);
            height_ = std::max(ascent_ + 1, static_cast<int>((face_->size->metrics.ascender - face_->size->metrics.descender) >> 6));
            return;
        }
        // The cell from the font's own line metrics, rounded, not the
        // rounded-up ones of the scaled size: a 13-pixel line at 11 pixels.
        const double scale = static_cast<double>(spec.pixels) / face_->units_per_EM;
        ascent_ = static_cast<int>(std::lround(face_->ascender * scale));
        height_ = std::max(ascent_ + 1, static_cast<int>(std::lround(face_->height * scale)));
    }
    ~FreeTypeFont() override
    {
        if (face_) FT_Done_Face(face_);
    }
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    int ascent() const override { return ascent_; }
    int height() const override { return height_; }

    const UiGlyph& glyph(unsigned char ch) override
    {
        std::optional<UiGlyph>& slot = glyphs_[ch];
        if (!slot) slot = Render(ch);
        return *slot;
    }

private:
    UiGlyph Render(unsigned char ch)
    {
        UiGlyph g;
        const unsigned code = Unicode(ch);
        if (!face_ || code < 0x20 || code == 0x7F) {
            if (!face_ && code >= 0x20 && code != 0x7F) g.advance = spec_.fallbackAdvance;
            return g;
        }
        const FT_UInt index = FT_Get_Char_Index(face_, code);
        // Hinted as for black and white, which puts the stems on whole
        // pixels, then rendered with grey edges.
        if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return g;
        const FT_GlyphSlot s = face_->glyph;
        if (FT_Render_Glyph(s, FT_RENDER_MODE_NORMAL) != 0) return g;
        g.advance = static_cast<int>((s->advance.x + 32) >> 6);
        const FT_Bitmap& b = s->bitmap;
        const bool mono = b.pixel_mode == FT_PIXEL_MODE_MONO;  // a bitmap face's glyph
        if ((b.pixel_mode != FT_PIXEL_MODE_GRAY && !mono) || b.width == 0 || b.rows == 0 || b.width > 256 || b.rows > 256)
            return g;
        g.left = s->bitmap_left;
        g.top = s->bitmap_top;
        g.width = static_cast<int>(b.width);
        g.height = static_cast<int>(b.rows);
        g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
        for (int y = 0; y < g.height; ++y) {
            const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
            for (int x = 0; x < g.width; ++x) {
                const unsigned v = mono ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 255u : 0u)
                                   : b.num_grays == 256 ? row[x] : row[x] * 255u / (b.num_grays - 1u);
                g.coverage[static_cast<std::size_t>(y) * g.width + x] = static_cast<std::uint8_t>(v);
            }
        }
        return g;
    }

    FaceSpec spec_;
    FT_Face face_ = nullptr;
    int ascent_ = 0, height_ = 0;
    std::array<std::optional<UiGlyph>, 256> glyphs_;
};

}  // namespace

UiFont& GetUiFont(UiFace face)
{
    TheLibrary();  // made before the faces, so that it is destroyed after them
    static std::unique_ptr<FreeTypeFont> system, ansiVar, tmsRmn;
    std::unique_ptr<FreeTypeFont>& slot = face == UiFace::System ? system : face == UiFace::TmsRmn ? tmsRmn : ansiVar;
    if (!slot) slot = std::make_unique<FreeTypeFont>(face == UiFace::System ? kSystem : face == UiFace::TmsRmn ? kTmsRmn : kAnsiVar);
    return *slot;
}

}  // namespace qkt::detail
