// Fonts and TextOut. The fonts of the resources are fixed-cell bitmap fonts:
// each byte of a text is one glyph cell. The stock UI fonts have their own
// drawing function, DrawUiText.
#include <strings.h>

#include <algorithm>

#include "platform/platform_state.h"
#include "resources/resources.h"

namespace qkt::detail {

namespace {

int AddFont(const res::Font* font)
{
    if (!font) return 0;
    for (AddedFont& a : g.fonts) {
        if (a.font == font) {
            ++a.refs;
            return 1;
        }
    }
    g.fonts.push_back(AddedFont{font, 1});
    return 1;
}

bool Usable(const res::Font& f)
{
    return f.bits && f.cellWidth > 0 && f.cellHeight > 0 && f.cellWidth <= 256 && f.cellHeight <= 256 &&
           f.bytesPerRow >= (f.cellWidth + 7) / 8;
}

void DrawGlyphs(Canvas& c, const DeviceContext& dc, const res::Font& f, int x, int y, const char* text, int length)
{
    const std::uint32_t ink = ToPixel(dc.textColor), paper = ToPixel(dc.bkColor);
    const long long y0 = static_cast<long long>(y) + c.oy;
    RECT drawn{};
    for (int i = 0; i < length; ++i) {
        const long long x0 = static_cast<long long>(x) + c.ox + static_cast<long long>(i) * f.cellWidth;
        if (x0 >= c.clip.right) break;
        const RECT cell = Intersect(MakeRect(x0, y0, f.cellWidth, f.cellHeight), c.clip);
        if (Empty(cell)) continue;
        drawn = Union(drawn, cell);
        if (dc.bkMode == OPAQUE) FillCanvas(c, cell, paper);
        const std::uint8_t* glyph =
            f.bits + static_cast<std::size_t>(static_cast<unsigned char>(text[i])) * f.cellHeight * f.bytesPerRow;
        for (int py = cell.top; py < cell.bottom; ++py) {
            const std::uint8_t* row = glyph + static_cast<std::size_t>(py - y0) * f.bytesPerRow;
            std::uint32_t* out = c.pixels + static_cast<std::ptrdiff_t>(py) * c.width;
            for (int px = cell.left; px < cell.right; ++px) {
                const int col = static_cast<int>(px - x0);
                if (row[col >> 3] & (0x80 >> (col & 7))) out[px] = ink;
            }
        }
    }
    Touched(c, drawn);
}

}  // namespace

// Text in the UI fonts (the stock fonts and font 0): captions, dialogs, the
// version on the about box. It needs a real font file rendered through
// FreeType, which is not wired in yet; until then it draws nothing.
bool DrawUiText(Canvas&, const DeviceContext&, int, int, const char*, int)
{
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
    for (auto it = g.fonts.begin(); it != g.fonts.end(); ++it) {
        if (it->font->file && strcasecmp(it->font->file, fileName) == 0) {
            if (--it->refs == 0) g.fonts.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

HFONT CreateFont(int, int, int, int, int, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, const char* faceName)
{
    if (!faceName) return 0;
    for (const AddedFont& a : g.fonts) {
        if (a.font->face && strcasecmp(a.font->face, faceName) == 0) {
            const HGDIOBJ h = g.objects.add();
            GdiObject* o = g.objects.get(h);
            if (!o) return 0;
            *o = GdiObject{};
            o->kind = GdiObject::Font;
            o->font = a.font;
            return h;
        }
    }
    return 0;
}

BOOL TextOut(HDC hDC, int x, int y, const char* text, int length)
{
    DeviceContext* d = g.dcs.get(hDC);
    Canvas c;
    if (!d || !text || length < 0 || !ResolveCanvas(hDC, true, c)) return FALSE;
    if (!c.pixels) return TRUE;
    GdiObject* font = g.objects.get(d->font);
    if (!font || !font->font) return DrawUiText(c, *d, x, y, text, length) ? TRUE : FALSE;
    if (Usable(*font->font)) DrawGlyphs(c, *d, *font->font, x, y, text, length);
    return TRUE;
}

namespace qkt {

int platform_add_font(const res::Font* font)
{
    return AddFont(font);
}

}  // namespace qkt
