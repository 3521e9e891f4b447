// Our pixels into an SDL surface, enlarged by a whole factor.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace qkt::sdl {

// Copies part (source pixels) of a picture of 0x00RRGGBB pixels, stride
// pixels a row, into the surface with the picture's (0, 0) at (x, y) and
// each pixel scale x scale, clipped to the surface. Returns the part of the
// surface it drew (empty when none). row: scratch of the caller's.
SDL_Rect BlitScaled(SDL_Surface* surface, int x, int y, int scale, const std::uint32_t* pixels, int stride,
                    const RECT& part, std::vector<std::uint32_t>& row);

// Fills with black what a picture of width x height, each pixel scale x
// scale, at (x, y) leaves of the surface; nothing where it covers it all.
void FillAround(SDL_Surface* surface, int x, int y, int scale, int width, int height);

}  // namespace qkt::sdl
