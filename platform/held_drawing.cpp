// Drawing held back. The display draws every key a running program replays,
// and nearly all of those pictures are drawn over before anyone could see
// them. A window DC named here records its BitBlt (from a bitmap) and TextOut
// (in a bitmap font) calls instead of drawing; the record is drawn, in order,
// before anything reads or changes the pixels it would draw on or the state
// it draws with, so every picture presented or read is the one that drawing
// at once gives. None of these calls reads the pixels it draws over, so a
// call whose pixels a later one all draws again is left out of the record.
#include "platform/held_drawing.h"

#include <algorithm>
#include <array>
#include <cstring>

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
    RECT bounds;         // on the canvas: every pixel it may draw
    unsigned signature;  // equal for calls with equal arguments
    int prev, next;      // the calls before and after it, -1 for none
};

constexpr std::size_t kSignatureSlots = 256;

// The held calls in order, linked from head to tail through ops; spare
// links the free places of ops.
struct HeldDrawing {
    HDC dc = 0;  // the one DC whose drawing may be held
    Canvas canvas;
    HDC goodSource = 0;
    long long largeArea = 0;  // a copy this large may make earlier calls moot
    std::vector<HeldOp> ops;
    int head = -1, tail = -1, spare = -1;
    // The last call added whose signature falls in the slot, -1 for none.
    std::array<int, kSignatureSlots> bySignature = [] {
        std::array<int, kSignatureSlots> none;
        none.fill(-1);
        return none;
    }();
    std::size_t count = 0;
    std::vector<char> text;
    bool replaying = false;
};
Area<HeldDrawing> s_held;

bool allowed = true;
constexpr std::size_t kMaxHeld = 256;  // calls kept before the record is drawn
constexpr std::size_t kMaxHeldText = 8192;  // characters, the texts of moot calls among them

// A quick first test of "the same call".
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

// text: the characters of a TextOut call, not yet in h.text. Equal
// arguments on the same canvas give equal bounds.
bool SameCall(const HeldDrawing& h, const HeldOp& a, const HeldOp& b, const char* text)
{
    if (a.signature != b.signature) return false;
    const bool same = (a.x == b.x) & (a.y == b.y) & (a.width == b.width) & (a.height == b.height) &
                      (a.source == b.source) & (a.sourceX == b.sourceX) & (a.sourceY == b.sourceY) &
                      ((a.text < 0) == (b.text < 0));
    if (!same || a.text < 0) return same;
    return std::memcmp(text, h.text.data() + a.text, static_cast<std::size_t>(b.width)) == 0;
}

void Clear(HeldDrawing& h)
{
    // Nothing was added since the last clear (as where nothing has pixels).
    if (h.ops.empty()) return;
    h.ops.clear();
    h.text.clear();
    h.head = h.tail = h.spare = -1;
    h.bySignature.fill(-1);
    h.count = 0;
}

// The canvas the record draws on, and the source bitmap found good: neither
// can change while anything is held, since everything that would change them
// draws the record first.
bool Begin()
{
    HeldDrawing& h = *s_held;
    if (h.count > 0) {
        if (h.count < kMaxHeld && h.text.size() < kMaxHeldText) return true;
        FlushHeldDrawing();
    }
    Clear(h);
    h.goodSource = 0;
    const DeviceContext* d = g_gdi->dcs.get(h.dc);
    if (!d || !WindowCanvas(d->hwnd, false, h.canvas)) return false;
    h.largeArea = RectArea(h.canvas.clip) / 4;
    return true;
}

void Unlink(HeldDrawing& h, int i)
{
    HeldOp& op = h.ops[static_cast<std::size_t>(i)];
    if (int& slot = h.bySignature[op.signature % kSignatureSlots]; slot == i) slot = -1;
    (op.prev >= 0 ? h.ops[static_cast<std::size_t>(op.prev)].next : h.head) = op.next;
    (op.next >= 0 ? h.ops[static_cast<std::size_t>(op.next)].prev : h.tail) = op.prev;
    op.next = h.spare;
    h.spare = i;
    --h.count;
}

void Append(HeldDrawing& h, const HeldOp& op)
{
    int i = h.spare;
    if (i >= 0) {
        h.spare = h.ops[static_cast<std::size_t>(i)].next;
        h.ops[static_cast<std::size_t>(i)] = op;
    } else {
        i = static_cast<int>(h.ops.size());
        h.ops.push_back(op);
    }
    HeldOp& added = h.ops[static_cast<std::size_t>(i)];
    added.prev = h.tail;
    added.next = -1;
    (h.tail >= 0 ? h.ops[static_cast<std::size_t>(h.tail)].next : h.head) = i;
    h.tail = i;
    h.bySignature[op.signature % kSignatureSlots] = i;
    ++h.count;
}

// Puts a call last, where a call like it would have gone.
void MoveToEnd(HeldDrawing& h, int i)
{
    HeldOp& op = h.ops[static_cast<std::size_t>(i)];
    h.bySignature[op.signature % kSignatureSlots] = i;
    if (i == h.tail) return;
    (op.prev >= 0 ? h.ops[static_cast<std::size_t>(op.prev)].next : h.head) = op.next;
    h.ops[static_cast<std::size_t>(op.next)].prev = op.prev;
    op.prev = h.tail;
    op.next = -1;
    h.ops[static_cast<std::size_t>(h.tail)].next = i;
    h.tail = i;
}

// Adds a call and leaves out earlier ones it makes moot: the same call (it
// draws the same pixels again; there is at most one, as each call added
// takes its twin's place), found through the last call added with a
// signature of the same slot, and, for a large copy, every call that draws
// only where it does. Leaving out fewer would only hold more. Returns false
// when the twin was moved to the end in its place (its text is kept).
bool Add(const HeldOp& op, bool covers, const char* text)
{
    HeldDrawing& h = *s_held;
    int twin = h.bySignature[op.signature % kSignatureSlots];
    if (twin >= 0 && !SameCall(h, h.ops[static_cast<std::size_t>(twin)], op, text)) {
        // Another call took the slot: look for the twin from the oldest call on.
        twin = -1;
        for (int i = h.head; i >= 0 && twin < 0; i = h.ops[static_cast<std::size_t>(i)].next)
            if (SameCall(h, h.ops[static_cast<std::size_t>(i)], op, text)) twin = i;
    }
    if (twin >= 0) MoveToEnd(h, twin);
    if (covers && RectArea(op.bounds) >= h.largeArea) {
        // All but the twin, which is last now.
        for (int i = h.head; i >= 0 && i != twin;) {
            const int next = h.ops[static_cast<std::size_t>(i)].next;
            if (Inside(h.ops[static_cast<std::size_t>(i)].bounds, op.bounds)) Unlink(h, i);
            i = next;
        }
    }
    if (twin >= 0) return false;
    Append(h, op);
    return true;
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
    return s_held->count > 0 && !s_held->replaying;
}

void FlushHeldDrawing()
{
    HeldDrawing& h = *s_held;
    if (h.count == 0 || h.replaying) return;
    h.replaying = true;
    for (int i = h.head; i >= 0; i = h.ops[static_cast<std::size_t>(i)].next) {
        const HeldOp& op = h.ops[static_cast<std::size_t>(i)];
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
    const unsigned signature = Mix(Mix(Mix(Mix(Mix(Mix(kCopySeed, x), y), width), height), srcX), srcY);
    Add(HeldOp{x, y, width, height, -1, src, srcX, srcY, bounds, signature, -1, -1}, true, nullptr);
    return true;
}

bool HoldText(HDC hDC, int x, int y, const char* text, int length, int cellWidth, int cellHeight)
{
    HeldDrawing& h = *s_held;
    if (hDC != h.dc || h.replaying || !text || length < 0 || !Begin()) return false;
    // A bitmap font draws only inside the cells of its characters.
    const RECT bounds = OnCanvas(x, y, static_cast<long long>(length) * cellWidth, cellHeight);
    if (length == 0 || Empty(bounds) || !h.canvas.pixels) return true;
    unsigned signature = Mix(Mix(Mix(kTextSeed, x), y), length);
    for (int i = 0; i < length; ++i) signature = Mix(signature, static_cast<unsigned char>(text[i]));
    if (Add(HeldOp{x, y, length, 0, static_cast<int>(h.text.size()), 0, 0, 0, bounds, signature, -1, -1}, false, text))
        h.text.insert(h.text.end(), text, text + length);
    return true;
}

bool IsHeldDC(HDC hDC) { return hDC && hDC == s_held->dc; }

void ForgetHeldDC(HDC hDC)
{
    if (s_held->dc != hDC) return;
    FlushHeldDrawing();
    s_held->dc = 0;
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

}  // namespace qkt
