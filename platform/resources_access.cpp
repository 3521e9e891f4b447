// The calculator reaches its resources through these: strings, bitmaps,
// cursors and icons.
#include <algorithm>
#include <cstring>

#include "platform/platform_state.h"
#include "resources/resources.h"

namespace {

// Cursors and icons are not drawn yet; any name gives a handle of its kind.
constexpr HCURSOR kArrowCursor = 1;
constexpr HICON kIcon = 2;

}  // namespace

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

HCURSOR LoadCursor(HINSTANCE, const char*)
{
    return kArrowCursor;
}

HICON LoadIcon(HINSTANCE, const char*)
{
    return kIcon;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = g.cursorHandle;
    g.cursorHandle = cursor;
    return previous;
}
