// Drawing held back. The display draws every key a running program replays,
// and nearly all of those pictures are drawn over before anyone could see
// them. A window DC named here records its BitBlt (from a bitmap) and TextOut
// (in a bitmap font) calls instead of drawing; the record is drawn, in order,
// before anything reads or changes the pixels it would draw on or the state
// it draws with, so every picture presented or read is the one that drawing
// at once gives. None of these calls reads the pixels it draws over, so a
// call whose pixels a later one all draws again is left out of the record.
//
// Each call costs the same however long the record is: the same call made
// again is found by its arguments in a hash table and takes its twin's place;
// the calls that a later large copy draws over are left out when the record
// is drawn or squeezed, in one walk back over it that keeps the few large
// copies seen so far as its coverage index.
//
// The watch (platform_watch_pixels) lives here too: it must count a held call
// when it is made, not when it is drawn.
#include "platform/held_drawing.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/extensions.h"
#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace qkt::detail {

namespace {

// One call of drawing held back: a BitBlt SRCCOPY from source, or
// (text >= 0) a TextOut of width characters from that offset.
struct HeldOp {
    int x, y, width, height;
    int text;
    HDC source;
    int sourceX, sourceY;
    RECT bounds;    // on the canvas: every pixel it may draw
    unsigned hash;  // of the arguments
    bool live;      // false: its twin or a later copy draws it again
    bool large;     // a copy that may make many earlier calls moot
};

constexpr std::size_t kMaxOps = 256;  // calls kept, moot ones among them, before the record is squeezed
constexpr std::size_t kSlots = 2 * kMaxOps;  // of the hash table, a power of two
constexpr std::size_t kMaxHeldText = 8192;   // characters, the texts of moot calls among them
constexpr std::size_t kMaxCovers = 4;        // large copies the walk back keeps

// The calls in order; index finds the last call with given arguments.
struct HeldDrawing {
    HDC dc = 0;  // the one DC whose drawing may be held
    Canvas canvas;
    HDC goodSource = 0;
    long long largeArea = 0;  // a copy this large may make earlier calls moot
    std::vector<HeldOp> ops;
    std::size_t live = 0;
    std::array<int, kSlots> index = [] {
        std::array<int, kSlots> none;
        none.fill(-1);
        return none;
    }();
    std::vector<char> text;
    bool replaying = false;
    void (*due)() = nullptr;  // drawing a caller keeps waiting itself
};
Area<HeldDrawing> s_held;

// What platform_watch_pixels watches.
struct Watch {
    HDC dc = 0;
    HWND top = 0;
    RECT rect{};       // on the top-level surface
    bool armed = false;  // rect holds: no window moved since it was found
    unsigned count = 0;
};
Area<Watch> s_watch;

bool allowed = true;

constexpr unsigned kCopySeed = 0x9E3779B9u, kTextSeed = 0x7F4A7C15u;
unsigned Mix(unsigned h, int v)
{
    return (h ^ static_cast<unsigned>(v)) * 0x01000193u;
}

bool Inside(const RECT& a, const RECT& b)
{
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
}

long long RectArea(const RECT& r)
{
    return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

// text: the characters of a TextOut call b, not yet in h.text.
bool SameCall(const HeldDrawing& h, const HeldOp& a, const HeldOp& b, const char* text)
{
    const bool same = (a.hash == b.hash) & (a.x == b.x) & (a.y == b.y) & (a.width == b.width) &
                      (a.height == b.height) & (a.source == b.source) & (a.sourceX == b.sourceX) &
                      (a.sourceY == b.sourceY) & ((a.text < 0) == (b.text < 0));
    if (!same || a.text < 0) return same;
    return std::memcmp(text, h.text.data() + a.text, static_cast<std::size_t>(b.width)) == 0;
}

void Clear(HeldDrawing& h)
{
    // Nothing was added since the last clear (as where nothing has pixels).
    if (h.ops.empty()) return;
    h.ops.clear();
    h.text.clear();
    h.index.fill(-1);
    h.live = 0;
}

// Marks moot every live call that a later large copy draws over.
void LeaveOutCovered(HeldDrawing& h)
{
    std::array<RECT, kMaxCovers> covers;
    std::size_t n = 0;
    for (std::size_t i = h.ops.size(); i-- > 0;) {
        HeldOp& op = h.ops[i];
        if (!op.live) continue;
        bool covered = false;
        for (std::size_t c = 0; c < n && !covered; ++c) covered = Inside(op.bounds, covers[c]);
        if (covered) {
            op.live = false;
            --h.live;
        } else if (op.large && n < kMaxCovers) {
            covers[n++] = op.bounds;
        }
    }
}

// The slot of the call op: where its twin is, or the empty slot it goes to.
std::size_t Slot(const HeldDrawing& h, const HeldOp& op, const char* text)
{
    std::size_t s = op.hash & (kSlots - 1);
    while (h.index[s] >= 0 && !SameCall(h, h.ops[static_cast<std::size_t>(h.index[s])], op, text))
        s = (s + 1) & (kSlots - 1);
    return s;
}

// Keeps only the live calls, in their order, with their texts.
void Squeeze(HeldDrawing& h)
{
    LeaveOutCovered(h);
    std::vector<HeldOp> ops;
    std::vector<char> text;
    ops.reserve(kMaxOps);
    for (const HeldOp& op : h.ops) {
        if (!op.live) continue;
        ops.push_back(op);
        if (op.text >= 0) {
            ops.back().text = static_cast<int>(text.size());
            text.insert(text.end(), h.text.begin() + op.text, h.text.begin() + op.text + op.width);
        }
    }
    h.ops.swap(ops);
    h.text.swap(text);
    h.index.fill(-1);
    for (std::size_t i = 0; i < h.ops.size(); ++i) {
        const HeldOp& op = h.ops[i];
        h.index[Slot(h, op, op.text >= 0 ? h.text.data() + op.text : nullptr)] = static_cast<int>(i);
    }
}

// The canvas the record draws on, and the source bitmap found good: neither
// can change while anything is held, since everything that would change them
// draws the record first.
bool Begin()
{
    HeldDrawing& h = *s_held;
    if (h.live > 0) {
        if (h.ops.size() < kMaxOps && h.text.size() < kMaxHeldText) return true;
        // Full: squeezed while that frees half of it, drawn otherwise.
        Squeeze(h);
        if (h.ops.size() <= kMaxOps / 2 && h.text.size() <= kMaxHeldText / 2) return true;
        FlushHeldDrawing();
    }
    Clear(h);
    h.goodSource = 0;
    const DeviceContext* d = g_gdi->dcs.get(h.dc);
    if (!d || !WindowCanvas(d->hwnd, false, h.canvas)) return false;
    h.largeArea = RectArea(h.canvas.clip) / 4;
    return true;
}

// Adds a call; the same call made before (it draws the same pixels again)
// is left out. Returns false when the call's text is kept already.
bool Add(HeldOp op, const char* text)
{
    HeldDrawing& h = *s_held;
    NoteDrawn(h.canvas, op.bounds);
    const std::size_t s = Slot(h, op, text);
    const int twin = h.index[s];
    if (twin >= 0) {
        HeldOp& old = h.ops[static_cast<std::size_t>(twin)];
        if (old.live) {
            old.live = false;
            --h.live;
        }
        op.text = old.text;
    }
    op.live = true;
    h.index[s] = static_cast<int>(h.ops.size());
    h.ops.push_back(op);
    ++h.live;
    return twin < 0;
}

RECT OnCanvas(int x, int y, long long width, long long height)
{
    const Canvas& c = s_held->canvas;
    const long long left = static_cast<long long>(x) + c.ox, top = static_cast<long long>(y) + c.oy;
    RECT r;
    r.left = static_cast<int>(std::max<long long>(left, c.clip.left));
    r.top = static_cast<int>(std::max<long long>(top, c.clip.top));
    r.right = static_cast<int>(std::min<long long>(left + std::max(width, 0LL), c.clip.right));
    r.bottom = static_cast<int>(std::min<long long>(top + std::max(height, 0LL), c.clip.bottom));
    return r;
}

}  // namespace

bool HoldingDrawing()
{
    return (s_held->live > 0 || s_held->due) && !s_held->replaying;
}

void FlushHeldDrawing()
{
    HeldDrawing& h = *s_held;
    if (h.replaying) return;
    // The caller's drawing comes first: it was made before anything that
    // makes the record be drawn now.
    if (void (*due)() = h.due) {
        h.due = nullptr;
        due();
    }
    if (h.live == 0) return;
    h.replaying = true;
    LeaveOutCovered(h);
    for (const HeldOp& op : h.ops) {
        if (!op.live) continue;
        if (op.text < 0)
            BitBlt(h.dc, op.x, op.y, op.width, op.height, op.source, op.sourceX, op.sourceY, SRCCOPY);
        else
            TextOut(h.dc, op.x, op.y, h.text.data() + op.text, op.width);
    }
    Clear(h);
    h.replaying = false;
}

bool HoldCopy(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY)
{
    HeldDrawing& h = *s_held;
    if (dst != h.dc || h.replaying || !Begin()) return false;
    // Only from a bitmap: its pixels change only through calls that draw the
    // record first. Anything the copy would refuse is not held either.
    if (src != h.goodSource) {
        const DeviceContext* s = g_gdi->dcs.get(src);
        if (!s || s->kind != DeviceContext::Memory) return false;
        const GdiObject* b = g_gdi->objects.get(s->bitmap);
        if (!b || b->kind != GdiObject::Bitmap) return false;
        h.goodSource = src;
    }
    // A copy writes every pixel of its target, the black outside its source too.
    const RECT bounds = OnCanvas(x, y, width, height);
    if (width <= 0 || height <= 0 || Empty(bounds) || !h.canvas.pixels) return true;  // draws nothing
    const unsigned hash = Mix(Mix(Mix(Mix(Mix(Mix(kCopySeed, x), y), width), height), srcX), srcY);
    Add(HeldOp{x, y, width, height, -1, src, srcX, srcY, bounds, hash, true, RectArea(bounds) >= h.largeArea},
        nullptr);
    return true;
}

bool HoldText(HDC hDC, int x, int y, const char* text, int length, const RECT& box)
{
    HeldDrawing& h = *s_held;
    if (hDC != h.dc || h.replaying || !text || length < 0 || !Begin()) return false;
    const RECT bounds = OnCanvas(x + box.left, y + box.top, box.right - box.left, box.bottom - box.top);
    if (length == 0 || Empty(bounds) || !h.canvas.pixels) return true;
    unsigned hash = Mix(Mix(Mix(kTextSeed, x), y), length);
    for (int i = 0; i < length; ++i) hash = Mix(hash, static_cast<unsigned char>(text[i]));
    if (Add(HeldOp{x, y, length, 0, static_cast<int>(h.text.size()), 0, 0, 0, bounds, hash, true, false}, text))
        h.text.insert(h.text.end(), text, text + length);
    return true;
}

bool IsHeldDC(HDC hDC) { return hDC && hDC == s_held->dc; }

void ForgetHeldDC(HDC hDC)
{
    if (s_watch->dc == hDC) *s_watch = Watch{};
    if (s_held->dc != hDC) return;
    FlushHeldDrawing();
    s_held->dc = 0;
}

void NoteDrawn(const Canvas& c, const RECT& r)
{
    Watch& w = *s_watch;
    if (w.dc == 0 || s_held->replaying || c.top != w.top) return;
    if (!w.armed || !Empty(Intersect(r, w.rect))) ++w.count;
}

void NoteDrawnOver()
{
    s_watch->armed = false;
    ++s_watch->count;
}

}  // namespace qkt::detail

namespace qkt {

BOOL platform_defer_drawing(HDC hDC)
{
    using namespace detail;
    FlushHeldDrawing();
    const DeviceContext* d = g_gdi->dcs.get(hDC);
    // Where nobody looks nothing is drawn, so there is nothing to save.
    if (!allowed || NobodyLooks() || !d || d->kind != DeviceContext::Window) return FALSE;
    s_held->dc = hDC;
    return TRUE;
}

void platform_allow_deferred_drawing(bool allow)
{
    detail::FlushHeldDrawing();
    detail::allowed = allow;
    if (!allow) detail::s_held->dc = 0;
}

bool platform_drawing_may_wait() { return detail::allowed; }

void platform_drawing_due(void (*draw)()) { detail::s_held->due = draw; }

unsigned platform_watch_pixels(HDC hDC, const RECT* rect)
{
    using namespace detail;
    Watch& w = *s_watch;
    const DeviceContext* d = g_gdi->dcs.get(hDC);
    Canvas c;
    // Drawing at once (to compare with) watches nothing.
    // Only where the rectangle lies: what is held stays held.
    if (!allowed || !rect || !d || d->kind != DeviceContext::Window || !WindowPlace(d->hwnd, false, c)) {
        w = Watch{};
        return 0;
    }
    if (w.dc != hDC) w = Watch{hDC, 0, {}, false, 0};
    w.top = c.top;
    w.rect = Intersect(Offset(*rect, c.ox, c.oy), c.clip);
    w.armed = true;
    return w.count;
}

bool platform_pixels_drawn_over(HDC hDC, unsigned mark)
{
    const detail::Watch& w = *detail::s_watch;
    return hDC == 0 || w.dc != hDC || w.count != mark;
}

}  // namespace qkt
