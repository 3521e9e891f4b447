// The calculator reaches its resources through these: strings, bitmaps,
// cursors and icons. Cursors and icons are pictures of the resources by name
// (0xFF00FF is transparent), and the two system cursors, drawn here.
#include "platform/resources_access.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/screen_views.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "resources/resources.h"

namespace qkt::detail {

namespace {

// Cursor and icon names become handles here, and handles become pixels. LoadCursor and LoadIcon
// share one table of names, and PictureOf looks a handle's picture up anew on each call. Moving
// the pointer or changing the cursor only marks areas for the next present. For that present,
// OverlayCursor saves the screen pixels under the cursor and draws over them, and
// RemoveCursorOverlay must follow, before the screen is composed or read again, to put them back.
// The shown rectangle and the saved pixels belong together and are shared by both.
struct Pictures {
    HCURSOR cursorHandle = kArrowCursor;
    RECT cursorShown{};  // where the cursor is in the last presented picture
    std::vector<std::uint32_t> cursorSave;
    std::vector<std::string> names;  // cursors and icons: handle = index + 1
};
Area<Pictures> s_pictures;

// A bound on the table, which never shrinks: once it is full a new name gets handle 0, while names
// already in it are still found.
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
    // The widest row sets the width; shorter rows stay transparent on the right. The arrow comes
    // out 12 by 19.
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
            // The window covers x 2 to 29 and y 3 to 28 with a one-pixel black edge, so the blue
            // bar fills rows 4 to 8. The margin outside stays transparent.
            const bool edge = y == 3 || y == 28 || x == 2 || x == 29;
            a.pixels[y * 32 + x] = edge ? 0x000000 : y < 9 ? 0x000080 : 0xFFFFFF;
        }
    return a;
}

const Art& ArrowArt()
{
    // Static because a Picture only points at these pixels and must not outlive them.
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

// The order matters: the arrow must come first to get handle 1, which kArrowCursor assumes. Each
// use of the table by name or handle goes through here first.
void EnsureSystemPictures()
{
    if (!s_pictures->names.empty()) return;
    s_pictures->names = {"IDC_ARROW", "IDC_WAIT"};
}

HANDLE PictureHandle(const char* name)
{
    if (!name) return 0;
    EnsureSystemPictures();
    for (std::size_t i = 0; i < s_pictures->names.size(); ++i)
        if (s_pictures->names[i] == name) return static_cast<HANDLE>(i + 1);
    if (s_pictures->names.size() >= kMaxPictures) return 0;
    s_pictures->names.emplace_back(name);
    return static_cast<HANDLE>(s_pictures->names.size());
}

Picture FromArt(const Art& a, int hotX, int hotY)
{
    return Picture{a.pixels.data(), a.width, a.height, hotX, hotY};
}

// Where this is false, the cursor is neither marked for a present nor put into the screen's
// pixels.
bool DrawsCursor() { return g_session->backend && g_session->backend->draws_cursor(); }

RECT CursorRectAt(POINT pt)
{
    Picture p;
    if (!PictureOf(s_pictures->cursorHandle, false, &p)) return RECT{};
    // Widened before the subtraction, so a position near the limits of int cannot overflow.
    return MakeRect(static_cast<long long>(pt.x) - p.hotX, static_cast<long long>(pt.y) - p.hotY, p.width, p.height);
}

}  // namespace

bool PictureOf(HANDLE h, bool icon, Picture* out)
{
    EnsureSystemPictures();
    if (h == 0 || h > s_pictures->names.size() || !out) return false;
    const std::string& name = s_pictures->names[h - 1];
    // The system names are tested before the resources, so a bitmap of the same name does not
    // replace them.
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
    if (pt.x == g_input->cursor.x && pt.y == g_input->cursor.y && !g_input->pointerGone) return;
    g_input->cursor = pt;
    g_input->pointerGone = false;
    if (!DrawsCursor()) return;
    // Both the old and the new place are marked, or the old cursor would stay visible. Marking for
    // present is enough, as the composed pixels hold no cursor.
    MarkPresentDirty(s_pictures->cursorShown);
    MarkPresentDirty(CursorRectAt(pt));
}

void PointerGone()
{
    if (g_input->pointerGone) return;
    g_input->pointerGone = true;
    if (DrawsCursor()) MarkPresentDirty(s_pictures->cursorShown);
}

void CursorChanged()
{
    if (!DrawsCursor()) return;
    MarkPresentDirty(s_pictures->cursorShown);
    MarkPresentDirty(CursorRectAt(g_input->cursor));
}

RECT OverlayCursor()
{
    // Cleared first, so that after any early return RemoveCursorOverlay finds nothing to restore.
    s_pictures->cursorShown = RECT{};
    if (!DrawsCursor() || g_input->pointerGone) return RECT{};
    Picture p;
    if (!PictureOf(s_pictures->cursorHandle, false, &p)) return RECT{};
    const int w = std::min(p.width, 64), h = std::min(p.height, 64);
    const RECT at = MakeRect(static_cast<long long>(g_input->cursor.x) - p.hotX, static_cast<long long>(g_input->cursor.y) - p.hotY, w, h);
    // Only the part on the screen is saved and drawn. The wait cursor with the pointer at x = 2
    // has at.left = -5 and r.left = 0, so drawing starts at picture column 5.
    const RECT r = Intersect(at, RECT{0, 0, g_screen->width, g_screen->height});
    if (Empty(r)) return RECT{};
    s_pictures->cursorSave.resize(static_cast<std::size_t>(r.right - r.left) * (r.bottom - r.top));
    std::uint32_t* save = s_pictures->cursorSave.data();
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = g_screen->pixels.data() + static_cast<std::ptrdiff_t>(y) * g_screen->width;
        const std::uint32_t* src = p.pixels + static_cast<std::ptrdiff_t>(y - at.top) * p.width;
        for (int x = r.left; x < r.right; ++x) {
            *save++ = row[x];
            if (const std::uint32_t px = src[x - at.left]; px != kTransparent) row[x] = px;
        }
    }
    s_pictures->cursorShown = r;
    return r;
}

// Leaves cursorShown set: the next move needs it to mark the place the cursor has to vanish from.
void RemoveCursorOverlay()
{
    const RECT r = s_pictures->cursorShown;
    if (Empty(r)) return;
    const std::uint32_t* save = s_pictures->cursorSave.data();
    for (int y = r.top; y < r.bottom; ++y)
        std::copy_n(save + static_cast<std::ptrdiff_t>(y - r.top) * (r.right - r.left), r.right - r.left,
                    g_screen->pixels.data() + static_cast<std::ptrdiff_t>(y) * g_screen->width + r.left);
}

}  // namespace qkt::detail

using namespace qkt::detail;

namespace qkt {

// The picture is left untouched when the current handle has none; the handle is returned either
// way.
HCURSOR platform_cursor(CursorPicture* picture)
{
    Picture p;
    if (picture && PictureOf(s_pictures->cursorHandle, false, &p))
        *picture = CursorPicture{p.pixels, p.width, p.height, p.hotX, p.hotY};
    return s_pictures->cursorHandle;
}

}  // namespace qkt

int LoadString(HINSTANCE, UINT id, char* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0) return 0;
    buffer[0] = '\0';
    const qkt::res::String* s = qkt::res::find_string(id);
    if (!s || !s->text) return 0;
    // Cut to leave room for the NUL: "Hello" with maxCount 5 gives "Hell" and returns 4.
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

// The handle is not checked here. One that PictureOf does not know is kept, and no cursor is drawn
// for it.
HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = s_pictures->cursorHandle;
    if (cursor != previous) {
        s_pictures->cursorHandle = cursor;
        CursorChanged();
    }
    return previous;
}

namespace qkt {

// The list ends at a null pointer, and a null list does nothing. Only the lookup itself matters;
// its result is dropped and no handles are made.
void platform_prepare_pictures(const char* const* names)
{
    for (; names && *names; ++names) qkt::res::find_bitmap(*names);
}

}  // namespace qkt
