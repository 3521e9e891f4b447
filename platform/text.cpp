// Fonts and text. The fonts of the resources are fixed-cell bitmap fonts:
// each byte of a text is one glyph cell. The stock fonts (SYSTEM_FONT,
// ANSI_VAR_FONT) and the faces of the old system fonts are the UI fonts,
// drawn from their FreeType glyphs.
#include <strings.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/held_drawing.h"
#include "platform/ui_font.h"
#include "resources/resources.h"

namespace qkt::detail {

namespace {

// Fonts are matched by pointer: adding one again raises its count instead of making a second
// entry, so it takes as many RemoveFontResource calls to drop it. A null font gives 0.
int AddFont(const res::Font* font)
{
    if (!font) return 0;
    for (AddedFont& a : g_gdi->fonts) {
        if (a.font == font) {
            ++a.refs;
            return 1;
        }
    }
    g_gdi->fonts.push_back(AddedFont{font, 1});
    return 1;
}

// The drawing loops trust these bounds. A row must hold the whole cell: 9 pixels across need (9 +
// 7) / 8 = 2 bytes.
bool Usable(const res::Font& f)
{
    return f.bits && f.cellWidth > 0 && f.cellHeight > 0 && f.cellWidth <= 256 && f.cellHeight <= 256 &&
           f.bytesPerRow >= (f.cellWidth + 7) / 8;
}

// The rows of each glyph that have ink, for the last font asked about.
struct InkRows {
    const std::uint8_t* bits = nullptr;
    int cellHeight = 0;
    // A byte holds a bottom of at most 255, which is why TextBox turns away taller cells before it
    // asks.
    std::array<std::uint8_t, 256> top{}, bottom{};  // bottom: past the last row; top = bottom = 0: no ink
};
InkRows s_ink;

// Remembers one font only. The result refers to the shared record, so a call for another font
// overwrites what an earlier caller still holds.
const InkRows& InkOf(const res::Font& f)
{
    if (s_ink.bits == f.bits && s_ink.cellHeight == f.cellHeight) return s_ink;
    s_ink.bits = f.bits;
    s_ink.cellHeight = f.cellHeight;
    for (int ch = 0; ch < 256; ++ch) {
        // Glyphs follow one another without gaps: with 16 rows of 1 byte, character 65 starts at
        // byte 65 * 16 = 1040.
        const std::uint8_t* glyph = f.bits + static_cast<std::size_t>(ch) * f.cellHeight * f.bytesPerRow;
        int top = -1, bottom = 0;
        for (int row = 0; row < f.cellHeight; ++row)
            for (int b = 0; b < f.bytesPerRow; ++b)
                if (glyph[static_cast<std::size_t>(row) * f.bytesPerRow + b] != 0) {
                    // The first inked row sets top once, while bottom moves on with each one: ink
                    // in rows 3 to 12 gives top 3 and bottom 13.
                    if (top < 0) top = row;
                    bottom = row + 1;
                }
        s_ink.top[static_cast<std::size_t>(ch)] = static_cast<std::uint8_t>(top < 0 ? 0 : top);
        s_ink.bottom[static_cast<std::size_t>(ch)] = static_cast<std::uint8_t>(bottom);
    }
    return s_ink;
}

// Where a text in a bitmap font may draw, relative to its (x, y): its
// cells, of which a transparent text only the rows with ink.
RECT TextBox(const res::Font& f, int bkMode, const char* text, int length)
{
    RECT box{0, 0, length * f.cellWidth, f.cellHeight};
    // Opaque text paints its paper over the full cells, so ink rows don't matter there.
    if (bkMode == OPAQUE || length <= 0 || f.cellHeight > 255) return box;
    const InkRows& ink = InkOf(f);
    // Starts inside out, so a text of blank glyphs alone keeps bottom <= top and yields the empty
    // box below.
    int top = f.cellHeight, bottom = 0;
    for (int i = 0; i < length; ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        // A blank glyph has top 0 and would wrongly stretch the box to the first row.
        if (ink.bottom[ch] == 0) continue;
        top = std::min<int>(top, ink.top[ch]);
        bottom = std::max<int>(bottom, ink.bottom[ch]);
    }
    if (bottom <= top) return RECT{};
    box.top = top;
    box.bottom = bottom;
    return box;
}

// Draws a run cell by cell, left to right. The font must have passed Usable and the canvas must
// have pixels, as neither is checked here.
void DrawGlyphs(Canvas& c, const DeviceContext& dc, const res::Font& f, int x, int y, const char* text, int length)
{
    const std::uint32_t ink = ToPixel(dc.textColor), paper = ToPixel(dc.bkColor);
    // Wide arithmetic, since a position plus the canvas offset or a long run can leave the range
    // of int.
    const long long y0 = static_cast<long long>(y) + c.oy;
    RECT drawn{};
    for (int i = 0; i < length; ++i) {
        const long long x0 = static_cast<long long>(x) + c.ox + static_cast<long long>(i) * f.cellWidth;
        // Later cells lie further right still, so none of them can reach the clip.
        if (x0 >= c.clip.right) break;
        const RECT cell = Intersect(MakeRect(x0, y0, f.cellWidth, f.cellHeight), c.clip);
        if (Empty(cell)) continue;
        drawn = Union(drawn, cell);
        // Paper goes down before the ink of the same cell, or it would cover the glyph.
        if (dc.bkMode == OPAQUE) FillCanvas(c, cell, paper);
        const std::uint8_t* glyph =
            f.bits + static_cast<std::size_t>(static_cast<unsigned char>(text[i])) * f.cellHeight * f.bytesPerRow;
        for (int py = cell.top; py < cell.bottom; ++py) {
            // Counted from the unclipped top of the cell, so a cell cut off above starts in the
            // middle of its glyph.
            const std::uint8_t* row = glyph + static_cast<std::size_t>(py - y0) * f.bytesPerRow;
            std::uint32_t* out = c.pixels + static_cast<std::ptrdiff_t>(py) * c.width;
            // A byte (eight pixels) at a time, visiting only its set bits:
            // this runs for every digit a running program shows.
            for (int col = static_cast<int>(cell.left - x0), end = static_cast<int>(cell.right - x0); col < end;) {
                const int base = col & ~7;
                const int stop = std::min(base + 8, end);
                // The two masks drop the columns clipped left and right. With col 3 and end 6,
                // 0xFF >> 3 is 0x1F and the second mask clears the low two bits, leaving 0x1C:
                // columns 3, 4 and 5.
                unsigned bits = row[col >> 3] & (0xFFu >> (col - base)) & (0xFFu << (base + 8 - stop));
                while (bits) {
                    // The highest bit is the leftmost pixel, so the leading zeros of the byte give
                    // the column within it.
                    const int bit = std::countl_zero(static_cast<std::uint8_t>(bits));
                    out[x0 + base + bit] = ink;
                    bits &= ~(0x80u >> bit);
                }
                col = stop;
            }
        }
    }
    const RECT box = TextBox(f, dc.bkMode, text, length);
    // So far drawn covers whole cells. It is cut down to the rows TextBox gives, so that
    // transparent text reports no more than its inked rows as touched.
    drawn.top = std::max<long long>(drawn.top, y0 + box.top);
    drawn.bottom = std::min<long long>(drawn.bottom, y0 + box.bottom);
    Touched(c, drawn);
}

// Mixes each colour byte by coverage a, with 127 added to round to the nearest. Black ink at a =
// 128 over 0xFF gives (255 * 127 + 127) / 255 = 127.
std::uint32_t Blend(std::uint32_t under, std::uint32_t ink, unsigned a)
{
    if (a >= 255) return ink;
    const unsigned b = 255 - a;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned v = (((ink >> shift) & 0xFF) * a + ((under >> shift) & 0xFF) * b + 127) / 255;
        out |= v << shift;
    }
    return out;
}

// The font a DC draws with: a bitmap font of the resources, or a UI face.
struct TextFont {
    const res::Font* bitmap = nullptr;
    UiFace ui = UiFace::System;
};

// A DC without a valid font object gets the System face. A bitmap font that is not Usable leaves
// bitmap null, so the object's UI face is used instead.
TextFont FontOf(const DeviceContext& dc)
{
    TextFont f;
    if (GdiObject* o = g_gdi->objects.get(dc.font); o && o->kind == GdiObject::Font) {
        if (o->font && Usable(*o->font)) f.bitmap = o->font;
        f.ui = o->ui;
    }
    return f;
}

int Height(const TextFont& f)
{
    return f.bitmap ? f.bitmap->cellHeight : GetUiFont(f.ui).height();
}

// For a bitmap font this is the last row of the cell, so the underline in DrawText, one row
// further down, falls just below the cell: row 16 for a height of 16.
int Ascent(const TextFont& f)
{
    return f.bitmap ? f.bitmap->cellHeight - 1 : GetUiFont(f.ui).ascent();
}

// Negative lengths measure 0, and long runs stop at kCoordLimit, so that callers can add the
// result to a coordinate.
int Width(const TextFont& f, const char* text, int length)
{
    if (length <= 0) return 0;
    if (f.bitmap) return static_cast<int>(std::min<long long>(static_cast<long long>(length) * f.bitmap->cellWidth, kCoordLimit));
    return UiTextWidth(f.ui, text, length);
}

void DrawRun(Canvas& c, const DeviceContext& dc, const TextFont& f, int x, int y, const char* text, int length)
{
    if (f.bitmap)
        DrawGlyphs(c, dc, *f.bitmap, x, y, text, length);
    else
        DrawUiText(c, dc, f.ui, x, y, text, length);
}

// A line of text with its '&' marks taken out; underline: the index of the
// character to underline, -1 for none.
std::string StripPrefix(const char* text, int length, int* underline)
{
    // The index counts in the stripped text: "E&xit" becomes "Exit" with underline 1, while "A &&
    // B" becomes "A & B" with -1.
    std::string out;
    *underline = -1;
    for (int i = 0; i < length; ++i) {
        // An '&' at the very end has no character to mark and stays in the text as it is.
        if (text[i] == '&' && i + 1 < length) {
            ++i;
            // Only the first mark counts. The size of out before the character is appended is that
            // character's index.
            if (text[i] != '&' && *underline < 0) *underline = static_cast<int>(out.size());
        }
        out += text[i];
    }
    return out;
}

}  // namespace

// Adds up the advances of the glyphs, not the widths of their pictures, and stops once the sum
// reaches kCoordLimit.
int UiTextWidth(UiFace face, const char* text, int length)
{
    if (!text) return 0;
    UiFont& f = GetUiFont(face);
    long long w = 0;
    for (int i = 0; i < length && w < kCoordLimit; ++i) w += f.glyph(static_cast<unsigned char>(text[i])).advance;
    return static_cast<int>(std::min(w, kCoordLimit));
}

int UiLineHeight(UiFace face)
{
    return GetUiFont(face).height();
}

bool DrawUiText(Canvas& c, const DeviceContext& dc, UiFace face, int x, int y, const char* text, int length)
{
    if (!c.pixels || !text || length <= 0) return true;
    UiFont& f = GetUiFont(face);
    const long long x0 = static_cast<long long>(x) + c.ox, y0 = static_cast<long long>(y) + c.oy;
    const int width = UiTextWidth(face, text, length);
    // The paper is laid down once for the whole run before any glyph, so a glyph reaching into its
    // neighbour's cell is not painted over.
    if (dc.bkMode == OPAQUE) FillCanvas(c, MakeRect(x0, y0, width, f.height()), ToPixel(dc.bkColor));
    const std::uint32_t ink = ToPixel(dc.textColor);
    const long long baseline = y0 + f.ascent();
    long long pen = x0;
    RECT drawn{};
    for (int i = 0; i < length && pen < c.clip.right; ++i) {
        const UiGlyph& gl = f.glyph(static_cast<unsigned char>(text[i]));
        // The picture's top counts upwards from the baseline: with the baseline at row 12 and top
        // 9, it starts at row 3.
        const long long gx = pen + gl.left, gy = baseline - gl.top;
        // Moved on before the empty box is skipped, so that a space or a glyph outside the clip
        // still takes up its width.
        pen += gl.advance;
        const RECT box = Intersect(MakeRect(gx, gy, gl.width, gl.height), c.clip);
        if (Empty(box)) continue;
        drawn = Union(drawn, box);
        for (int py = box.top; py < box.bottom; ++py) {
            // Indexed from the unclipped corner (gx, gy), which keeps the coverage lined up with
            // the pixels when the box was cut.
            const std::uint8_t* cov = gl.coverage.data() + (py - gy) * gl.width;
            std::uint32_t* out = c.pixels + static_cast<std::ptrdiff_t>(py) * c.width;
            for (int px = box.left; px < box.right; ++px)
                if (const unsigned a = cov[px - gx]) out[px] = Blend(out[px], ink, a);
        }
    }
    Touched(c, drawn);
    return true;
}

}  // namespace qkt::detail

using namespace qkt::detail;

int AddFontResource(const char* fileName)
{
    if (!fileName) return 0;
    return AddFont(qkt::res::find_font_file(fileName));
}

BOOL RemoveFontResource(const char* fileName)
{
    if (!fileName) return FALSE;
    for (auto it = g_gdi->fonts.begin(); it != g_gdi->fonts.end(); ++it) {
        // A font without a file name can't be removed this way; the name is compared without
        // regard to case.
        if (it->font->file && strcasecmp(it->font->file, fileName) == 0) {
            // Erasing makes the iterator invalid, hence the return right after. HFONTs made from
            // the font keep their own pointer to it.
            if (--it->refs == 0) g_gdi->fonts.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

// Only the weight and the face name count; the sizes and other attributes are ignored. An unknown
// face gives 0, not a substitute.
HFONT CreateFont(int, int, int, int, int weight, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE,
                 const char* faceName)
{
    if (!faceName) return 0;
    const qkt::res::Font* bitmap = nullptr;
    // The loop runs to the end, so of several added fonts with one face name the last added wins.
    for (const AddedFont& a : g_gdi->fonts)
        if (a.font->face && strcasecmp(a.font->face, faceName) == 0) bitmap = a.font;
    // The faces of the old system fonts are the UI fonts; their bold is the system font.
    const bool system = strcasecmp(faceName, "System") == 0;
    const bool sans = strcasecmp(faceName, "Helv") == 0 || strcasecmp(faceName, "MS Sans Serif") == 0;
    const bool roman = strcasecmp(faceName, "Tms Rmn") == 0;
    if (!bitmap && !system && !sans && !roman) return 0;
    const HGDIOBJ h = g_gdi->objects.add();
    GdiObject* o = g_gdi->objects.get(h);
    if (!o) return 0;
    *o = GdiObject{};
    o->kind = GdiObject::Font;
    o->font = bitmap;
    // "Helv" at weight 400 gives AnsiVar and at 700 System, whereas "Tms Rmn" stays TmsRmn at
    // every weight. For a bitmap font this is the face FontOf falls back to.
    o->ui = roman ? UiFace::TmsRmn : system || weight >= 700 ? UiFace::System : UiFace::AnsiVar;
    return h;
}

BOOL TextOut(HDC hDC, int x, int y, const char* text, int length)
{
    DeviceContext* d = g_gdi->dcs.get(hDC);
    if (!d || !text || length < 0) return FALSE;
    // Only a bitmap font's text can wait: the faces blend into what is there.
    if (IsHeldDC(hDC)) {
        // The text is held only if HoldText takes it; otherwise control falls through and it is
        // drawn at once.
        if (const TextFont f = FontOf(*d);
            f.bitmap && HoldText(hDC, x, y, text, length, TextBox(*f.bitmap, d->bkMode, text, length)))
            return TRUE;
    }
    Canvas c;
    if (!ResolveCanvas(hDC, true, c)) return FALSE;
    // Without pixels there is nothing to draw on, which still counts as success.
    if (!c.pixels) return TRUE;
    GdiObject* font = g_gdi->objects.get(d->font);
    // Stops here because FontOf would otherwise choose the UI face for an unusable bitmap font,
    // and text would appear in it.
    if (font && font->font && !Usable(*font->font)) return TRUE;
    DrawRun(c, *d, FontOf(*d), x, y, text, length);
    return TRUE;
}

// An empty text still has the height of a line, with width 0.
BOOL GetTextExtentPoint(HDC hDC, const char* text, int length, SIZE* size)
{
    DeviceContext* d = g_gdi->dcs.get(hDC);
    if (!d || !text || length < 0 || !size) return FALSE;
    const TextFont f = FontOf(*d);
    size->cx = Width(f, text, length);
    size->cy = Height(f);
    return TRUE;
}

// Splits the text into lines, then either measures them (DT_CALCRECT) or draws them clipped to
// rect. Either way it returns the height of all lines, even when nothing could be drawn.
int DrawText(HDC hDC, const char* text, int length, RECT* rect, UINT format)
{
    DeviceContext* d = g_gdi->dcs.get(hDC);
    if (!d || !text || !rect) return 0;
    if (length < 0) length = static_cast<int>(std::min<std::size_t>(std::strlen(text), 1u << 20));
    const TextFont f = FontOf(*d);
    const int lineHeight = Height(f);
    // The lines, as [begin, end) of text.
    std::vector<std::pair<int, int>> lines;
    if (format & DT_SINGLELINE) {
        // Line breaks are not looked for here, so they go through as ordinary characters.
        lines.emplace_back(0, length);
    } else {
        int begin = 0;
        // Runs one past the text to close the last line. "a\r\nb" gives [0, 1) and [3, 4); a text
        // ending in '\n' gets an empty last line, which counts in the height.
        for (int i = 0; i <= length; ++i) {
            if (i == length || text[i] == '\n') {
                const int end = i > begin && text[i - 1] == '\r' ? i - 1 : i;
                lines.emplace_back(begin, end);
                begin = i + 1;
            }
        }
    }
    const int total = static_cast<int>(std::min<long long>(static_cast<long long>(lineHeight) * lines.size(), kCoordLimit));
    // Line i as drawn, and the place of its underlined character (-1 for none).
    const bool prefix = !(format & DT_NOPREFIX);
    int underline = -1;
    // Sets underline as a side effect, so its value belongs to the line asked for last.
    auto shownLine = [&](std::size_t i) {
        const char* s = text + lines[i].first;
        const int n = lines[i].second - lines[i].first;
        underline = -1;
        return prefix ? StripPrefix(s, n, &underline) : std::string(s, static_cast<std::size_t>(n));
    };
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string s = shownLine(i);
            widest = std::max(widest, Width(f, s.data(), static_cast<int>(s.size())));
        }
        // Left and top stay as given; only the far corner moves to fit the text.
        rect->right = ClampCoord(static_cast<long long>(rect->left) + widest);
        rect->bottom = ClampCoord(static_cast<long long>(rect->top) + total);
        return total;
    }
    // Nothing to lay out where nothing is drawn.
    Canvas c;
    if (!ResolveCanvas(hDC, true, c) || !c.pixels) return total;
    // The canvas clip is in surface coordinates, hence the offsets added to rect.
    c.clip = Intersect(c.clip, MakeRect(static_cast<long long>(rect->left) + c.ox, static_cast<long long>(rect->top) + c.oy,
                                        static_cast<long long>(rect->right) - rect->left,
                                        static_cast<long long>(rect->bottom) - rect->top));
    if (Empty(c.clip)) return total;
    long long y = rect->top;
    // A line taller than rect sticks out evenly at both ends: height 20 in a rect of 16 starts 2
    // rows above it, and the clip cuts the rest.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect->top + (static_cast<long long>(rect->bottom) - rect->top - lineHeight) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i, y += lineHeight) {
        const std::string s = shownLine(i);
        const int n = static_cast<int>(s.size());
        const int w = Width(f, s.data(), n);
        long long x = rect->left;
        // DT_CENTER wins if DT_RIGHT is set as well.
        if (format & DT_CENTER) x = rect->left + (static_cast<long long>(rect->right) - rect->left - w) / 2;
        else if (format & DT_RIGHT) x = static_cast<long long>(rect->right) - w;
        const int xi = ClampCoord(x), yi = ClampCoord(y);
        DrawRun(c, *d, f, xi, yi, s.data(), n);
        if (underline >= 0 && underline < n) {
            // The width of the text before the marked character gives the place where its
            // underline starts.
            const int ux = xi + Width(f, s.data(), underline);
            const int uw = Width(f, s.data() + underline, 1);
            // FillCanvas takes surface coordinates, so the offset is added here, whereas the text
            // drawing functions add it themselves.
            FillCanvas(c, MakeRect(static_cast<long long>(ux) + c.ox, static_cast<long long>(yi) + Ascent(f) + 1 + c.oy, uw, 1),
                       ToPixel(d->textColor));
        }
    }
    return total;
}

namespace qkt {

// Shares the counted table with AddFontResource, so CreateFont finds the font by its face name and
// RemoveFontResource can take it out by its file name.
int platform_add_font(const res::Font* font)
{
    return AddFont(font);
}

}  // namespace qkt
