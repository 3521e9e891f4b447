// The calculator reaches its resources through these: strings, bitmaps,
// cursors and icons. Cursors and icons are pictures of the resources by name
// (0xFF00FF is transparent), and the two system cursors, drawn here.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/platform_state.h"
#include "resources/resources.h"

namespace qkt::detail {

namespace {

constexpr std::size_t kMaxPictures = 1024;

// '#' black, 'o' white, ' ' transparent.
constexpr std::array<std::string_view, 19> kArrowArt = {
    "#           ", "##          ", "#o#         ", "#oo#        ", "#ooo#       ",
    "#oooo#      ", "#ooooo#     ", "#oooooo#    ", "#ooooooo#   ", "#oooooooo#  ",
    "#ooooo##### ", "#oo#oo#     ", "#o# #oo#    ", "##  #oo#    ", "#    #oo#   ",
    "     #oo#   ", "      #oo#  ", "      #oo#  ", "       ##   ",
};
constexpr std::array<std::string_view, 20> kWaitArt = {
    "###############", "#ooooooooooooo#", "###############", " #ooooooooooo# ", " #o#########o# ",
    " #oo#######oo# ", "  #oo#####oo#  ", "   #oo###oo#   ", "    #oo#oo#    ", "     #o#o#     ",
    "     #ooo#     ", "    #oo#oo#    ", "   #ooo#ooo#   ", "  #ooo###ooo#  ", " #ooo#####ooo# ",
    " #o#########o# ", " #ooooooooooo# ", "###############", "#ooooooooooooo#", "###############",
};

struct Art {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

template <std::size_t N>
Art FromArt(const std::array<std::string_view, N>& rows)
{
    Art a;
    a.height = static_cast<int>(N);
    for (std::string_view r : rows) a.width = std::max(a.width, static_cast<int>(r.size()));
    a.pixels.assign(static_cast<std::size_t>(a.width) * a.height, kTransparent);
    for (int y = 0; y < a.height; ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != ' ')
                a.pixels[static_cast<std::size_t>(y) * a.width + x] = rows[y][x] == '#' ? 0x000000 : 0xFFFFFF;
    return a;
}

// An icon for a name without a picture: a small window, white with a blue bar.
Art DefaultIcon()
{
    Art a;
    a.width = a.height = 32;
    a.pixels.assign(32 * 32, kTransparent);
    for (int y = 3; y < 29; ++y)
        for (int x = 2; x < 30; ++x) {
            const bool edge = y == 3 || y == 28 || x == 2 || x == 29;
            a.pixels[y * 32 + x] = edge ? 0x000000 : y < 9 ? 0x000080 : 0xFFFFFF;
        }
    return a;
}

const Art& ArrowArt()
{
    static const Art a = FromArt(kArrowArt);
    return a;
}

const Art& WaitArt()
{
    static const Art a = FromArt(kWaitArt);
    return a;
}

const Art& DefaultIconArt()
{
    static const Art a = DefaultIcon();
    return a;
}

void EnsureSystemPictures()
{
    if (!g.pictureNames.empty()) return;
    g.pictureNames = {"IDC_ARROW", "IDC_WAIT"};
}

HANDLE PictureHandle(const char* name)
{
    if (!name) return 0;
    EnsureSystemPictures();
    for (std::size_t i = 0; i < g.pictureNames.size(); ++i)
        if (g.pictureNames[i] == name) return static_cast<HANDLE>(i + 1);
    if (g.pictureNames.size() >= kMaxPictures) return 0;
    g.pictureNames.emplace_back(name);
    return static_cast<HANDLE>(g.pictureNames.size());
}

Picture FromArt(const Art& a, int hotX, int hotY)
{
    return Picture{a.pixels.data(), a.width, a.height, hotX, hotY};
}

bool DrawsCursor() { return g.backend && g.backend->draws_cursor(); }

RECT CursorRectAt(POINT pt)
{
    Picture p;
    if (!PictureOf(g.cursorHandle, false, &p)) return RECT{};
    return MakeRect(static_cast<long long>(pt.x) - p.hotX, static_cast<long long>(pt.y) - p.hotY, p.width, p.height);
}

}  // namespace

bool PictureOf(HANDLE h, bool icon, Picture* out)
{
    EnsureSystemPictures();
    if (h == 0 || h > g.pictureNames.size() || !out) return false;
    const std::string& name = g.pictureNames[h - 1];
    if (name == "IDC_ARROW") {
        *out = FromArt(ArrowArt(), 0, 0);
    } else if (name == "IDC_WAIT") {
        *out = FromArt(WaitArt(), WaitArt().width / 2, WaitArt().height / 2);
    } else if (const res::Bitmap* b = res::find_bitmap(name.c_str()); b && b->pixels && b->width > 0 && b->height > 0) {
        *out = Picture{b->pixels, b->width, b->height, 0, 0};
    } else {
        // A picture not drawn (yet): the plain arrow, the plain icon.
        *out = icon ? FromArt(DefaultIconArt(), 0, 0) : FromArt(ArrowArt(), 0, 0);
    }
    return true;
}

void MovePointer(POINT pt)
{
    if (pt.x == g.cursor.x && pt.y == g.cursor.y && !g.pointerGone) return;
    g.cursor = pt;
    g.pointerGone = false;
    if (!DrawsCursor()) return;
    MarkPresentDirty(g.cursorShown);
    MarkPresentDirty(CursorRectAt(pt));
}

void PointerGone()
{
    if (g.pointerGone) return;
    g.pointerGone = true;
    if (DrawsCursor()) MarkPresentDirty(g.cursorShown);
}

void CursorChanged()
{
    if (!DrawsCursor()) return;
    MarkPresentDirty(g.cursorShown);
    MarkPresentDirty(CursorRectAt(g.cursor));
}

RECT OverlayCursor()
{
    g.cursorShown = RECT{};
    if (!DrawsCursor() || g.pointerGone) return RECT{};
    Picture p;
    if (!PictureOf(g.cursorHandle, false, &p)) return RECT{};
    const int w = std::min(p.width, 64), h = std::min(p.height, 64);
    const RECT at = MakeRect(static_cast<long long>(g.cursor.x) - p.hotX, static_cast<long long>(g.cursor.y) - p.hotY, w, h);
    const RECT r = Intersect(at, RECT{0, 0, g.screenW, g.screenH});
    if (Empty(r)) return RECT{};
    g.cursorSave.resize(static_cast<std::size_t>(r.right - r.left) * (r.bottom - r.top));
    std::uint32_t* save = g.cursorSave.data();
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = g.screen.data() + static_cast<std::ptrdiff_t>(y) * g.screenW;
        const std::uint32_t* src = p.pixels + static_cast<std::ptrdiff_t>(y - at.top) * p.width;
        for (int x = r.left; x < r.right; ++x) {
            *save++ = row[x];
            if (const std::uint32_t px = src[x - at.left]; px != kTransparent) row[x] = px;
        }
    }
    g.cursorShown = r;
    return r;
}

void RemoveCursorOverlay()
{
    const RECT r = g.cursorShown;
    if (Empty(r)) return;
    const std::uint32_t* save = g.cursorSave.data();
    for (int y = r.top; y < r.bottom; ++y)
        std::copy_n(save + static_cast<std::ptrdiff_t>(y - r.top) * (r.right - r.left), r.right - r.left,
                    g.screen.data() + static_cast<std::ptrdiff_t>(y) * g.screenW + r.left);
}

}  // namespace qkt::detail

using namespace qkt::detail;

int LoadString(HINSTANCE, UINT id, char* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0) return 0;
    buffer[0] = '\0';
    const qkt::res::String* s = qkt::res::find_string(id);
    if (!s || !s->text) return 0;
    const std::size_t n = std::min(std::strlen(s->text), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(buffer, s->text, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HBITMAP LoadBitmap(HINSTANCE, const char* name)
{
    if (!name) return 0;
    const qkt::res::Bitmap* b = qkt::res::find_bitmap(name);
    if (!b || !b->pixels || b->width <= 0 || b->height <= 0) return 0;
    return NewBitmap(b->width, b->height, b->pixels);
}

HCURSOR LoadCursor(HINSTANCE, const char* name)
{
    return PictureHandle(name);
}

HICON LoadIcon(HINSTANCE, const char* name)
{
    return PictureHandle(name);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = g.cursorHandle;
    if (cursor != previous) {
        g.cursorHandle = cursor;
        CursorChanged();
    }
    return previous;
}
