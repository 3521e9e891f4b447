#include "shell/sdl/scaled_blit.h"

#include <algorithm>
#include <cstring>

namespace qkt::sdl {

SDL_Rect BlitScaled(SDL_Surface* surface, int x, int y, int scale, const std::uint32_t* pixels, int stride,
                    const RECT& part, std::vector<std::uint32_t>& row)
{
    const int s = std::max(scale, 1);
    const int x0 = std::max(0, x + part.left * s);
    const int x1 = std::min(surface->w, x + part.right * s);
    const int y0 = std::max(0, y + part.top * s);
    const int y1 = std::min(surface->h, y + part.bottom * s);
    if (x0 >= x1 || y0 >= y1) return SDL_Rect{0, 0, 0, 0};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return SDL_Rect{0, 0, 0, 0};

    const int n = x1 - x0;
    row.resize(static_cast<std::size_t>(n));
    const int bytes = surface->format->BytesPerPixel;
    // A window of our pixel format (the usual 24-bit visual) takes the pixels
    // as they are; any other goes through SDL's conversion, which sets up a
    // blit for every call. Each source row is scaled once; the rows the scale
    // repeats are copies of the first.
    const bool same = surface->format->format == SDL_PIXELFORMAT_RGB888;
    const Uint8* first = nullptr;  // the surface row that holds source row rowOf
    int rowOf = -1;
    for (int dy = y0; dy < y1; ++dy) {
        const int sy = (dy - y) / s;
        auto* dst = static_cast<Uint8*>(surface->pixels) + static_cast<std::size_t>(dy) * surface->pitch +
                    static_cast<std::size_t>(x0) * bytes;
        if (sy == rowOf) {
            std::memcpy(dst, first, static_cast<std::size_t>(n) * bytes);
            continue;
        }
        const std::uint32_t* src = pixels + static_cast<std::size_t>(sy) * stride;
        std::uint32_t* out = same ? reinterpret_cast<std::uint32_t*>(dst) : row.data();
        if (s == 1) {
            std::copy_n(src + (x0 - x), n, out);
        } else {
            // Each source pixel once, written scale times.
            for (int dx = x0; dx < x1;) {
                const int sx = (dx - x) / s;
                const int end = std::min(x1, x + (sx + 1) * s);
                std::fill(out + (dx - x0), out + (end - x0), src[sx]);
                dx = end;
            }
        }
        if (!same)
            SDL_ConvertPixels(n, 1, SDL_PIXELFORMAT_RGB888, row.data(), n * 4, surface->format->format, dst,
                              surface->pitch);
        rowOf = sy;
        first = dst;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return SDL_Rect{x0, y0, n, y1 - y0};
}

void FillAround(SDL_Surface* surface, int x, int y, int scale, int width, int height)
{
    const int s = std::max(scale, 1);
    const int left = std::clamp(x, 0, surface->w), top = std::clamp(y, 0, surface->h);
    const int right = std::clamp(x + width * s, left, surface->w), bottom = std::clamp(y + height * s, top, surface->h);
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    // Above, below, then left and right of the picture.
    const SDL_Rect margins[] = {{0, 0, surface->w, top},
                                {0, bottom, surface->w, surface->h - bottom},
                                {0, top, left, bottom - top},
                                {right, top, surface->w - right, bottom - top}};
    for (const SDL_Rect& m : margins)
        if (m.w > 0 && m.h > 0) SDL_FillRect(surface, &m, black);
}

}  // namespace qkt::sdl
