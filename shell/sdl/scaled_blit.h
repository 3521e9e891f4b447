// Our pixels into an SDL surface or a buffer of the same layout, enlarged by
// a whole factor.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace qkt::sdl {

// Fills the target rectangle [x0, x1) x [y0, y1) of dst (0x00RRGGBB pixels,
// its row y0 at dst, pitch bytes a row) from a picture of 0x00RRGGBB pixels,
// stride pixels a row, whose (0, 0) lies at (x, y) of the target, each pixel
// scale x scale. The rectangle must lie within the scaled picture.
void ScaleInto(std::uint32_t* dst, std::size_t pitch, int x0, int y0, int x1, int y1, int x, int y, int scale,
               const std::uint32_t* pixels, int stride);

// Copies part (source pixels) of a picture of 0x00RRGGBB pixels, stride
// pixels a row, into the surface with the picture's (0, 0) at (x, y) and
// each pixel scale x scale, clipped to the surface. Returns the part of the
// surface it drew (empty when none). row: scratch of the caller's.
SDL_Rect BlitScaled(SDL_Surface* surface, int x, int y, int scale, const std::uint32_t* pixels, int stride,
                    const RECT& part, std::vector<std::uint32_t>& row);

// The part of a target of width x height that part (source pixels) of a
// picture at (x, y), scaled, covers; empty when none.
SDL_Rect ScaledPart(int width, int height, int x, int y, int scale, const RECT& part);

// The rectangles (at most four) of a target of width x height that a picture
// of pictureW x pictureH, each pixel scale x scale, at (x, y) leaves
// uncovered; returns how many.
int MarginsAround(int width, int height, int x, int y, int scale, int pictureW, int pictureH, SDL_Rect out[4]);

// Fills with black what a picture of width x height, each pixel scale x
// scale, at (x, y) leaves of the surface; nothing where it covers it all.
void FillAround(SDL_Surface* surface, int x, int y, int scale, int width, int height);

}  // namespace qkt::sdl
