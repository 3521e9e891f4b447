// Device contexts and drawing objects, and the drawing that is not text:
// FillRect, BitBlt, StretchBlt, pixels. A window's DC draws into the backing
// surface of its top-level window, clipped to its client area and to those of
// its parents; a memory DC draws into its selected bitmap.
#include "platform/gdi.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/geometry.h"
#include "platform/held_drawing.h"
#include "platform/resources_access.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace qkt::detail {

// Turns handle-based drawing calls into writes on rows of 32-bit pixels. A call resolves its DC to
// a Canvas (pixel pointers, origin and clip), shifts logical coordinates by the origin, cuts them
// to the clip, writes the rows and reports the changed area through Touched, which marks the
// screen. DCs and objects live in the two tables of g_gdi and refer to each other by handle; each
// object counts its selections, which decides when a deleted one is really freed. Held drawing is
// flushed before a DC's state changes or a canvas is resolved, so that it still runs with the
// state it was recorded under.
Area<Gdi> g_gdi;

namespace {

// Per side, so the largest bitmap takes 4096 x 4096 x 4 bytes = 64 MiB. CreateCompatibleBitmap
// enforces it; NewBitmap does not.
constexpr int kMaxBitmapSize = 4096;

// An object deleted while selected counts as gone here although its slot is still live, so it
// cannot be selected anew, deleted twice or filled with. Select and Deselect go to the table
// directly because they must still reach it.
GdiObject* LiveObject(HGDIOBJ h)
{
    GdiObject* o = g_gdi->objects.get(h);
    return o && !o->deletePending ? o : nullptr;
}

HGDIOBJ NewObject(GdiObject::Kind kind)
{
    const HGDIOBJ h = g_gdi->objects.add();
    if (!h) return 0;
    GdiObject& o = *g_gdi->objects.get(h);
    // The table hands out a slot as its previous user left it; without this reset the new object
    // could start with an old selection count, stock flag or pixels.
    o = GdiObject{};
    o.kind = kind;
    return h;
}

// One count for each DC slot that holds the object. Handle 0 is ignored, which NewDC relies on for
// DCs without a bitmap.
void Select(HGDIOBJ h)
{
    if (GdiObject* o = g_gdi->objects.get(h)) ++o->selected;
}

void Deselect(HGDIOBJ h)
{
    GdiObject* o = g_gdi->objects.get(h);
    if (!o) return;
    if (o->selected > 0) --o->selected;
    // The last DC to let go frees a deleted object. A brush in two DCs that is deleted stays at
    // count 2; the first Deselect leaves 1, the second reaches 0 and removes it.
    if (o->selected == 0 && o->deletePending) g_gdi->objects.remove(h);
}

HGDIOBJ NewStock(GdiObject::Kind kind, COLORREF color)
{
    const HGDIOBJ h = NewObject(kind);
    if (GdiObject* o = g_gdi->objects.get(h)) {
        // Makes DeleteObject report success without freeing, and lets SelectObject put the stock
        // bitmap into several DCs at once.
        o->stock = true;
        o->color = color;
    }
    return h;
}

// Swapping the red and blue bytes undoes itself, so one function serves both ways: 0x112233
// becomes 0x332211 and back.
inline COLORREF ToColor(std::uint32_t pixel) { return ToPixel(pixel); }

// Copies into target, which the caller has already cut to the destination's clip. offX and offY
// lead from a destination coordinate to its source coordinate.
void CopyRows(Canvas& d, const Canvas& s, const RECT& target, long long offX, long long offY)
{
    // Within one pixel buffer, a move downwards must start at the bottom. With offY = -10, row 50
    // reads row 40; going from the top, row 40 would already have been overwritten.
    const bool upward = s.read == d.pixels && offY < 0;
    const int rows = target.bottom - target.top;
    for (int k = 0; k < rows; ++k) {
        const int yy = upward ? target.bottom - 1 - k : target.top + k;
        std::uint32_t* out = d.pixels + static_cast<std::ptrdiff_t>(yy) * d.width;
        const long long sy = yy + offY;
        const long long sx0 = target.left + offX, sx1 = target.right + offX;
        // The part of the source row that can be read. For target columns 0 to 10, offX 95 and a
        // source clip ending at 100, the range is 95 to 100: columns 0 to 4 are copied and 5 to 9
        // turn black.
        const long long a = std::max<long long>(sx0, s.clip.left), b = std::min<long long>(sx1, s.clip.right);
        if (sy < s.clip.top || sy >= s.clip.bottom || a >= b) {
            std::fill(out + target.left, out + target.right, 0u);
            continue;
        }
        // What lies outside the source reads black.
        const int inFrom = target.left + static_cast<int>(a - sx0), inTo = target.left + static_cast<int>(b - sx0);
        std::fill(out + target.left, out + inFrom, 0u);
        std::memmove(out + inFrom, s.read + sy * s.width + a, static_cast<std::size_t>(b - a) * sizeof(std::uint32_t));
        std::fill(out + inTo, out + target.right, 0u);
    }
}

}  // namespace

// Runs its body once, on the first need of a DC or a stock object; later calls return at the flag.
void EnsureStockObjects()
{
    if (g_gdi->stockMade) return;
    g_gdi->stockMade = true;
    g_gdi->stockWhite = NewStock(GdiObject::Brush, RGB(255, 255, 255));
    g_gdi->stockLtGray = NewStock(GdiObject::Brush, RGB(192, 192, 192));
    g_gdi->stockGray = NewStock(GdiObject::Brush, RGB(128, 128, 128));
    g_gdi->stockDkGray = NewStock(GdiObject::Brush, RGB(64, 64, 64));
    g_gdi->stockBlack = NewStock(GdiObject::Brush, RGB(0, 0, 0));
    g_gdi->stockSystemFont = NewStock(GdiObject::Font, 0);
    g_gdi->stockAnsiVarFont = NewStock(GdiObject::Font, 0);
    if (GdiObject* o = g_gdi->objects.get(g_gdi->stockAnsiVarFont)) o->ui = UiFace::AnsiVar;
    // What a memory DC holds until a bitmap is selected into it, so that drawing before then
    // reaches a single pixel.
    g_gdi->stockBitmap = NewBitmap(1, 1, nullptr);
    if (GdiObject* o = g_gdi->objects.get(g_gdi->stockBitmap)) o->stock = true;
}

// Shared pixels are not copied: they must stay valid until the first drawing replaces them with a
// copy, or as long as the bitmap lives. Without them the bitmap starts all zero, which is black.
HGDIOBJ NewBitmap(int width, int height, const std::uint32_t* shared)
{
    const HGDIOBJ h = NewObject(GdiObject::Bitmap);
    GdiObject* o = g_gdi->objects.get(h);
    if (!o) return 0;
    o->width = width;
    o->height = height;
    o->shared = shared;
    if (!shared) o->own.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return h;
}

HDC NewDC(DeviceContext::Kind kind, HWND hwnd)
{
    EnsureStockObjects();
    const HDC h = g_gdi->dcs.add();
    if (!h) return 0;
    DeviceContext& d = *g_gdi->dcs.get(h);
    d = DeviceContext{};
    d.kind = kind;
    d.hwnd = hwnd;
    d.font = g_gdi->stockSystemFont;
    d.brush = g_gdi->stockWhite;
    // Window, paint and screen DCs carry no bitmap; their canvas comes from elsewhere.
    d.bitmap = kind == DeviceContext::Memory ? g_gdi->stockBitmap : 0;
    d.textColor = RGB(0, 0, 0);
    d.bkColor = RGB(255, 255, 255);
    d.bkMode = OPAQUE;
    // These three counts are given back by the Deselect loop in FreeDC; a new selectable slot must
    // be added in both places.
    Select(d.font);
    Select(d.brush);
    Select(d.bitmap);
    return h;
}

void FreeDC(HDC h)
{
    DeviceContext* d = g_gdi->dcs.get(h);
    if (!d) return;
    FlushHeldDrawing();  // the record may copy from this DC
    ForgetHeldDC(h);
    // The handles are taken out before the DC's slot is given up, since d must not be used after
    // that. Deselecting may then free objects whose deletion was waiting for this DC.
    const HGDIOBJ objects[] = {d->bitmap, d->font, d->brush};
    g_gdi->dcs.remove(h);
    for (HGDIOBJ o : objects) Deselect(o);
}

// Not to be called with 0: memory and screen DCs carry hwnd 0 and would all be freed.
void FreeWindowDCs(HWND hwnd)
{
    // Collected first, because FreeDC removes entries from the table that for_each is walking.
    std::vector<HDC> owned;
    g_gdi->dcs.for_each([&](HDC h, DeviceContext& d) {
        if (d.hwnd == hwnd) owned.push_back(h);
    });
    for (HDC h : owned) FreeDC(h);
}

bool WindowCanvas(HWND h, bool whole, Canvas& c)
{
    FlushHeldDrawing();
    return WindowPlace(h, whole, c);
}

bool WindowPlace(HWND h, bool whole, Canvas& c)
{
    Window* w = Win(h);
    const HWND top = TopLevelOf(h);
    Window* t = Win(top);
    if (!w || !t) return false;
    c = Canvas{};
    c.pixels = t->surface.empty() ? nullptr : t->surface.data();
    c.read = c.pixels;
    c.top = top;
    // A window without pixels (nobody looks) is neither drawn into nor read.
    if (!c.pixels) return true;
    c.width = t->w;
    c.height = t->h;
    // From screen to surface coordinates: with the top-level window at (100, 50) and the client
    // origin at (110, 80), logical (0, 0) lies at (10, 30). For the whole window the origin moves
    // back by the frame's left and top.
    POINT co = ScreenClientOrigin(h);
    co.x -= t->x;
    co.y -= t->y;
    const Frame f = NonClient(w->style);
    c.ox = whole ? co.x - f.left : co.x;
    c.oy = whole ? co.y - f.top : co.y;
    c.clip = whole ? RECT{c.ox, c.oy, c.ox + w->w, c.oy + w->h}
                   : RECT{co.x, co.y, co.x + ClientWidth(*w), co.y + ClientHeight(*w)};
    // Each step up cuts the clip to the parent's client area, so a grandchild cannot draw outside
    // any window between it and the top. For the top-level window itself the loop does not run.
    for (HWND a = h; a != top; a = Win(a)->parent) {
        // A hidden child draws nowhere: its parent's picture is where it would be.
        if (!(Win(a)->style & WS_VISIBLE)) {
            c.clip = RECT{};
            return true;
        }
        const HWND p = Win(a)->parent;
        POINT po = ScreenClientOrigin(p);
        po.x -= t->x;
        po.y -= t->y;
        c.clip = Intersect(c.clip, RECT{po.x, po.y, po.x + ClientWidth(*Win(p)), po.y + ClientHeight(*Win(p))});
    }
    // Keeps the row arithmetic of the drawing functions inside the surface, even where a window
    // reaches beyond it.
    c.clip = Intersect(c.clip, RECT{0, 0, t->w, t->h});
    return true;
}

// Fills c for a DC of any kind; false for an unknown handle, a lost window or writing to the
// screen. Pass write truthfully: it is what gives a shared bitmap pixels of its own, and without
// it such a bitmap comes back with null pixels.
bool ResolveCanvas(HDC hDC, bool write, Canvas& c)
{
    FlushHeldDrawing();
    DeviceContext* d = g_gdi->dcs.get(hDC);
    if (!d) return false;
    switch (d->kind) {
    case DeviceContext::Window:
        return WindowCanvas(d->hwnd, false, c);
    case DeviceContext::Paint:
        if (!WindowCanvas(d->hwnd, false, c)) return false;
        // paintClip is in client coordinates and the canvas clip in surface coordinates, hence the
        // shift by the origin.
        c.clip = Intersect(c.clip, Offset(d->paintClip, c.ox, c.oy));
        return true;
    case DeviceContext::Memory: {
        GdiObject* b = g_gdi->objects.get(d->bitmap);
        if (!b || b->kind != GdiObject::Bitmap) return false;
        // A source of the watched pixels may change.
        if (write) NoteDrawnOver();
        if (write && b->shared) {
            // The resource's pixels are shared until someone draws into them.
            b->own.assign(b->shared, b->shared + static_cast<std::ptrdiff_t>(b->width) * b->height);
            b->shared = nullptr;
        }
        c = Canvas{};
        c.read = b->shared ? b->shared : b->own.data();
        c.pixels = b->shared ? nullptr : b->own.data();
        c.width = b->width;
        c.height = b->height;
        c.clip = RECT{0, 0, b->width, b->height};
        return true;
    }
    case DeviceContext::Screen:
        if (write) return false;
        // Pending changes are composed first, so the pixels read are the current picture.
        ComposeDirty();
        c = Canvas{};
        c.read = g_screen->pixels.data();
        c.width = g_screen->width;
        c.height = g_screen->height;
        c.clip = RECT{0, 0, g_screen->width, g_screen->height};
        return true;
    }
    return false;
}

void Touched(const Canvas& c, const RECT& canvasRect)
{
    Window* t = Win(c.top);
    // A memory DC's canvas keeps top 0: no window shows it, so nothing on the screen needs
    // marking.
    if (!t) return;
    const RECT r = Intersect(canvasRect, c.clip);
    if (Empty(r)) return;
    NoteDrawn(c, r);
    MarkScreenDirty(Offset(r, t->x, t->y));
}

// Takes canvas coordinates and a pixel already converted by ToPixel, not a COLORREF.
void FillCanvas(Canvas& c, RECT r, std::uint32_t pixel)
{
    r = Intersect(r, c.clip);
    if (Empty(r) || !c.pixels) return;
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = c.pixels + static_cast<std::ptrdiff_t>(y) * c.width;
        std::fill(row + r.left, row + r.right, pixel);
    }
    Touched(c, r);
}

void DrawPicture(Canvas& c, int x, int y, const Picture& p, int width, int height)
{
    if (!c.pixels || !p.pixels) return;
    // Bounded by the picture's own size, so a larger width or height never reads past it. With x =
    // -3 the clip starts at column 0, which takes picture column 3.
    const RECT r = Intersect(MakeRect(x, y, std::min(width, p.width), std::min(height, p.height)), c.clip);
    for (int yy = r.top; yy < r.bottom; ++yy) {
        const std::uint32_t* src = p.pixels + static_cast<std::ptrdiff_t>(yy - y) * p.width;
        std::uint32_t* out = c.pixels + static_cast<std::ptrdiff_t>(yy) * c.width;
        for (int xx = r.left; xx < r.right; ++xx)
            if (const std::uint32_t px = src[xx - x]; px != kTransparent) out[xx] = px;
    }
    Touched(c, r);
}

}  // namespace qkt::detail

using namespace qkt::detail;

HDC CreateCompatibleDC(HDC hDC)
{
    // hDC is only checked, not copied from; 0 is accepted.
    if (hDC && !g_gdi->dcs.get(hDC)) return 0;
    return NewDC(DeviceContext::Memory, 0);
}

HDC CreateDC(const char* driver, const char*, const char*, const void*)
{
    if (!driver || strcasecmp(driver, "DISPLAY") != 0) return 0;
    return NewDC(DeviceContext::Screen, 0);
}

BOOL DeleteDC(HDC hDC)
{
    DeviceContext* d = g_gdi->dcs.get(hDC);
    // Window and paint DCs are refused here; they go through FreeDC.
    if (!d || (d->kind != DeviceContext::Memory && d->kind != DeviceContext::Screen)) return FALSE;
    FreeDC(hDC);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ obj)
{
    FlushHeldDrawing();
    NoteDrawnOver();
    DeviceContext* d = g_gdi->dcs.get(hDC);
    GdiObject* o = LiveObject(obj);
    if (!d || !o) return 0;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
    case GdiObject::Bitmap:
        if (d->kind != DeviceContext::Memory) return 0;
        // A bitmap lives in one memory DC at a time.
        if (!o->stock && o->selected > 0 && d->bitmap != obj) return 0;
        slot = &d->bitmap;
        break;
    case GdiObject::Font:
        slot = &d->font;
        break;
    case GdiObject::Brush:
        slot = &d->brush;
        break;
    }
    const HGDIOBJ previous = *slot;
    // Returning here leaves the count alone, as the object still fills just one slot of this DC.
    if (previous == obj) return previous;
    *slot = obj;
    Select(obj);
    // If previous was deleted while selected, this may free it, and the handle returned then names
    // nothing.
    Deselect(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ obj)
{
    FlushHeldDrawing();
    GdiObject* o = LiveObject(obj);
    if (!o) return FALSE;
    if (o->stock) return TRUE;
    // A DC still draws with it, so the slot stays until Deselect brings the count to 0; LiveObject
    // hides it from callers meanwhile.
    if (o->selected > 0)
        o->deletePending = true;
    else
        g_gdi->objects.remove(obj);
    return TRUE;
}

HGDIOBJ GetStockObject(int which)
{
    EnsureStockObjects();
    switch (which) {
    case WHITE_BRUSH: return g_gdi->stockWhite;
    case 1: return g_gdi->stockLtGray;
    case 2: return g_gdi->stockGray;
    case 3: return g_gdi->stockDkGray;
    case BLACK_BRUSH: return g_gdi->stockBlack;
    case ANSI_VAR_FONT: return g_gdi->stockAnsiVarFont;
    case SYSTEM_FONT: return g_gdi->stockSystemFont;
    default: return 0;
    }
}

int GetObject(HGDIOBJ obj, int size, void* out)
{
    GdiObject* o = LiveObject(obj);
    if (!o || !out || size <= 0 || o->kind != GdiObject::Bitmap) return 0;
    BITMAP b{};
    b.bmWidth = o->width;
    b.bmHeight = o->height;
    // Rows have no padding: a bitmap 10 pixels wide has rows of 40 bytes.
    b.bmWidthBytes = o->width * 4;
    b.bmPlanes = 1;
    b.bmBitsPixel = 32;
    // A shorter buffer gets only the first bytes of the structure; the result tells how many were
    // written.
    const int n = std::min(size, static_cast<int>(sizeof b));
    std::memcpy(out, &b, static_cast<std::size_t>(n));
    return n;
}

HBITMAP CreateCompatibleBitmap(HDC hDC, int width, int height)
{
    if (hDC && !g_gdi->dcs.get(hDC)) return 0;
    if (width <= 0 || height <= 0 || width > kMaxBitmapSize || height > kMaxBitmapSize) return 0;
    return NewBitmap(width, height, nullptr);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    const HGDIOBJ h = NewObject(GdiObject::Brush);
    if (GdiObject* o = g_gdi->objects.get(h)) o->color = color;
    return h;
}

int SetBkMode(HDC hDC, int mode)
{
    FlushHeldDrawing();
    NoteDrawnOver();
    DeviceContext* d = g_gdi->dcs.get(hDC);
    // A mode other than these two changes nothing and returns 0.
    if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = d->bkMode;
    d->bkMode = mode;
    return previous;
}

namespace {

// The member pointer lets one body serve both colours. An unknown DC returns 0, which looks the
// same as a previous black.
COLORREF SwapColour(HDC hDC, COLORREF DeviceContext::*field, COLORREF color)
{
    FlushHeldDrawing();
    NoteDrawnOver();
    DeviceContext* d = g_gdi->dcs.get(hDC);
    if (!d) return 0;
    const COLORREF previous = d->*field;
    d->*field = color & 0xFFFFFF;
    return previous;
}

}  // namespace

COLORREF SetTextColor(HDC hDC, COLORREF color)
{
    return SwapColour(hDC, &DeviceContext::textColor, color);
}

COLORREF SetBkColor(HDC hDC, COLORREF color)
{
    return SwapColour(hDC, &DeviceContext::bkColor, color);
}

BOOL FillRect(HDC hDC, const RECT* rect, HBRUSH brush)
{
    GdiObject* b = LiveObject(brush);
    Canvas c;
    // The brush is checked before the canvas is resolved, so a call with a bad brush does not make
    // a shared bitmap copy its pixels.
    if (!rect || !b || b->kind != GdiObject::Brush || !ResolveCanvas(hDC, true, c)) return FALSE;
    // Widened before adding, so extreme coordinates cannot overflow before MakeRect clamps them.
    // Left 10, right 30 and an origin of 5 give columns 15 to 35, the right edge excluded.
    FillCanvas(c, MakeRect(static_cast<long long>(rect->left) + c.ox, static_cast<long long>(rect->top) + c.oy,
                           static_cast<long long>(rect->right) - rect->left,
                           static_cast<long long>(rect->bottom) - rect->top),
               ToPixel(b->color));
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    if (rop != SRCCOPY) return FALSE;
    if (HoldCopy(dst, x, y, width, height, src, srcX, srcY)) return TRUE;
    Canvas d, s;
    // The destination first: drawing into a shared resource bitmap copies it.
    if (!ResolveCanvas(dst, true, d) || !ResolveCanvas(src, false, s)) return FALSE;
    // Empty or negative extents count as success here, with nothing drawn.
    if (width <= 0 || height <= 0 || !d.pixels) return TRUE;
    const long long dx = static_cast<long long>(x) + d.ox, dy = static_cast<long long>(y) + d.oy;
    const RECT target = Intersect(MakeRect(dx, dy, width, height), d.clip);
    if (Empty(target)) return TRUE;
    // The offsets run from canvas to canvas. With x = 20, d.ox = 5, srcX = 3 and s.ox = 0, dx is
    // 25 and offX is -22, so target column 25 reads source column 3.
    CopyRows(d, s, target, static_cast<long long>(srcX) + s.ox - dx, static_cast<long long>(srcY) + s.oy - dy);
    Touched(d, target);
    return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop)
{
    if (rop != SRCCOPY) return FALSE;
    // Equal sizes need no scaling; this also gives them BitBlt's treatment of empty extents and
    // its chance to be held.
    if (width == srcWidth && height == srcHeight) return BitBlt(dst, x, y, width, height, src, srcX, srcY, rop);
    Canvas d, s;
    if (!ResolveCanvas(dst, true, d) || !ResolveCanvas(src, false, s)) return FALSE;
    // No mirroring: extents are positive.
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return FALSE;
    if (!d.pixels) return TRUE;
    const long long dx = static_cast<long long>(x) + d.ox, dy = static_cast<long long>(y) + d.oy;
    const RECT target = Intersect(MakeRect(dx, dy, width, height), d.clip);
    if (Empty(target)) return TRUE;
    const std::uint32_t* read = s.read;
    // Scaling within one buffer could read pixels it has already overwritten, whatever the row
    // order, so it reads from a copy. The scratch vector keeps its storage between calls.
    if (read == d.pixels) {
        g_gdi->scratch.assign(s.read, s.read + static_cast<std::ptrdiff_t>(s.width) * s.height);
        read = g_gdi->scratch.data();
    }
    for (int yy = target.top; yy < target.bottom; ++yy) {
        // Picks one source row by integer division: from 10 rows to 20, rows 0 and 1 read 0, rows
        // 2 and 3 read 1. Counting from dy, not target.top, keeps the scale in place when the top
        // is clipped.
        const long long sy = srcY + (yy - dy) * srcHeight / height + s.oy;
        std::uint32_t* out = d.pixels + static_cast<std::ptrdiff_t>(yy) * d.width;
        const bool rowInside = sy >= s.clip.top && sy < s.clip.bottom;
        for (int xx = target.left; xx < target.right; ++xx) {
            const long long sx = srcX + (xx - dx) * srcWidth / width + s.ox;
            out[xx] = rowInside && sx >= s.clip.left && sx < s.clip.right ? read[sy * s.width + sx] : 0u;
        }
    }
    Touched(d, target);
    return TRUE;
}

COLORREF GetPixel(HDC hDC, int x, int y)
{
    Canvas c;
    if (!ResolveCanvas(hDC, false, c)) return CLR_INVALID;
    const long long cx = static_cast<long long>(x) + c.ox, cy = static_cast<long long>(y) + c.oy;
    // Outside the clip there is no pixel to report, and c.read may be null then.
    if (cx < c.clip.left || cx >= c.clip.right || cy < c.clip.top || cy >= c.clip.bottom) return CLR_INVALID;
    return ToColor(c.read[cy * c.width + cx]);
}

COLORREF SetPixel(HDC hDC, int x, int y, COLORREF color)
{
    Canvas c;
    if (!ResolveCanvas(hDC, true, c) || !c.pixels) return CLR_INVALID;
    const long long cx = static_cast<long long>(x) + c.ox, cy = static_cast<long long>(y) + c.oy;
    if (cx < c.clip.left || cx >= c.clip.right || cy < c.clip.top || cy >= c.clip.bottom) return CLR_INVALID;
    c.pixels[cy * c.width + cx] = ToPixel(color);
    // The right and bottom edges are excluded, so one pixel needs + 1 on both. The casts fit
    // because the clip test has passed.
    Touched(c, RECT{static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx) + 1, static_cast<int>(cy) + 1});
    return color & 0xFFFFFF;
}
