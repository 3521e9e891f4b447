// Rectangles and coordinates inside the platform layer. Internal to platform/.
#pragma once

#include "platform/platform.h"

namespace qkt::detail {

inline bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

inline RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (Empty(r)) return RECT{0, 0, 0, 0};
    return r;
}

inline RECT Union(const RECT& a, const RECT& b)
{
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return RECT{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

inline RECT Offset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

inline bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Coordinates from callers can be anything; everything inside stays far from
// the limits of int.
constexpr long long kCoordLimit = 1 << 24;
inline int ClampCoord(long long v) { return static_cast<int>(v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : v); }
inline RECT MakeRect(long long x, long long y, long long w, long long h)
{
    return RECT{ClampCoord(x), ClampCoord(y), ClampCoord(x + w), ClampCoord(y + h)};
}

}  // namespace qkt::detail
