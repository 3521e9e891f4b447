/*
 * Enlarges a part of a 32-bit picture by a whole factor onto an SDL surface, and blackens what the
 * picture leaves uncovered. BlitScaled has ScaledPart clip the part to the surface, then ScaleInto
 * write the pixels, straight into the surface or through a row buffer. FillAround paints the
 * strips that MarginsAround works out. No state is kept between calls, and a scale below 1 counts
 * as 1.
 */
#include "shell/sdl/scaled_blit.h"

#include <algorithm>
#include <cstring>

namespace qkt::sdl {

// dst is the pixel for (x0, y0), not the target's origin; pitch counts bytes, stride source
// pixels. x0 and y0 must not lie before x and y, or the source index goes wrong.
void ScaleInto(std::uint32_t* dst, std::size_t pitch, int x0, int y0, int x1, int y1, int x, int y, int scale,
               const std::uint32_t* pixels, int stride)
{
    const int s = std::max(scale, 1);
    const int n = x1 - x0;
    if (n <= 0) return;
    // Each source row is scaled once; the rows the scale repeats are copies
    // of the first, at memory speed.
    const Uint8* first = nullptr;
    int rowOf = -1;
    for (int dy = y0; dy < y1; ++dy) {
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<Uint8*>(dst) +
                                                     static_cast<std::size_t>(dy - y0) * pitch);
        const int sy = (dy - y) / s;
        if (sy == rowOf) {
            std::memcpy(out, first, static_cast<std::size_t>(n) * 4);
            continue;
        }
        const std::uint32_t* src = pixels + static_cast<std::size_t>(sy) * stride;
        if (s == 1) {
            std::copy_n(src + (x0 - x), n, out);
        } else {
            // Each source pixel once, written scale times.
            for (int dx = x0; dx < x1;) {
                // With scale 3, x 0 and the span 4 to 8, source pixel 1 fills 4 and 5, then pixel
                // 2 fills 6 and 7: a clipped edge cuts a block short.
                const int sx = (dx - x) / s;
                const int end = std::min(x1, x + (sx + 1) * s);
                std::fill(out + (dx - x0), out + (end - x0), src[sx]);
                dx = end;
            }
        }
        rowOf = sy;
        first = reinterpret_cast<const Uint8*>(out);
    }
}

// Clips to the target only: part must already lie within the source. With width 100, x -10, scale
// 2 and columns 0 to 40, the result spans 0 to 70.
SDL_Rect ScaledPart(int width, int height, int x, int y, int scale, const RECT& part)
{
    const int s = std::max(scale, 1);
    const int x0 = std::max(0, x + part.left * s);
    const int x1 = std::min(width, x + part.right * s);
    const int y0 = std::max(0, y + part.top * s);
    const int y1 = std::min(height, y + part.bottom * s);
    if (x0 >= x1 || y0 >= y1) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect BlitScaled(SDL_Surface* surface, int x, int y, int scale, const std::uint32_t* pixels, int stride,
                    const RECT& part, std::vector<std::uint32_t>& row)
{
    const SDL_Rect r = ScaledPart(surface->w, surface->h, x, y, scale, part);
    if (r.w <= 0) return r;
    // An empty rectangle tells the caller that nothing was drawn.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return SDL_Rect{0, 0, 0, 0};
    const int bytes = surface->format->BytesPerPixel;
    auto* at = static_cast<Uint8*>(surface->pixels) + static_cast<std::size_t>(r.y) * surface->pitch +
               static_cast<std::size_t>(r.x) * bytes;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        // A window of our pixel format (the usual 24-bit visual) takes the pixels as they are.
        ScaleInto(reinterpret_cast<std::uint32_t*>(at), surface->pitch, r.x, r.y, r.x + r.w, r.y + r.h, x, y, scale,
                  pixels, stride);
    } else {
        // Any other goes through SDL's conversion, a row at a time.
        row.resize(static_cast<std::size_t>(r.w));
        // Pitch 0 will do, as each call writes a single row.
        for (int dy = r.y; dy < r.y + r.h; ++dy, at += surface->pitch) {
            ScaleInto(row.data(), 0, r.x, dy, r.x + r.w, dy + 1, x, y, scale, pixels, stride);
            SDL_ConvertPixels(r.w, 1, SDL_PIXELFORMAT_RGB888, row.data(), r.w * 4, surface->format->format, at,
                              surface->pitch);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return r;
}

int MarginsAround(int width, int height, int x, int y, int scale, int pictureW, int pictureH, SDL_Rect out[4])
{
    const int s = std::max(scale, 1);
    const int left = std::clamp(x, 0, width), top = std::clamp(y, 0, height);
    // Bounded below by left and top, so no strip gets a negative size even when the picture lies
    // outside.
    const int right = std::clamp(x + pictureW * s, left, width), bottom = std::clamp(y + pictureH * s, top, height);
    // Above, below, then left and right of the picture.
    const SDL_Rect margins[] = {{0, 0, width, top},
                                {0, bottom, width, height - bottom},
                                {0, top, left, bottom - top},
                                {right, top, width - right, bottom - top}};
    int n = 0;
    // Empty strips are skipped, so only the first n entries of out are set.
    for (const SDL_Rect& m : margins)
        if (m.w > 0 && m.h > 0) out[n++] = m;
    return n;
}

void FillAround(SDL_Surface* surface, int x, int y, int scale, int width, int height)
{
    SDL_Rect margins[4];
    const int n = MarginsAround(surface->w, surface->h, x, y, scale, width, height, margins);
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    for (int i = 0; i < n; ++i) SDL_FillRect(surface, &margins[i], black);
}

}  // namespace qkt::sdl
