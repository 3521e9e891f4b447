// Our pictures into X windows, enlarged by a whole factor, through one small
// buffer of shared memory that every part goes through in turn. SDL's window
// surfaces are a scaled copy of a window's full size each: at scale 4 their
// fresh pages, faulted in by us and again by the X server, cost the first
// frame far more than copying the pixels does.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/platform.h"

namespace qkt::sdl {

class XShmPresenter {
public:
    XShmPresenter();
    ~XShmPresenter();
    XShmPresenter(const XShmPresenter&) = delete;
    XShmPresenter& operator=(const XShmPresenter&) = delete;

    // Puts part (source pixels) of a picture of 0x00RRGGBB pixels, stride
    // pixels a row, into the window with the picture's (0, 0) at (x, y) and
    // each pixel scale x scale, clipped to the window, and waits until the X
    // server has taken it. *drawn: the part of the window it covered. False
    // where this way is closed (no X11, no MIT-SHM of a local server, another
    // pixel layout): the caller then draws through SDL's window surface.
    bool put(SDL_Window* window, int x, int y, int scale, const std::uint32_t* pixels, int stride, const RECT& part,
             SDL_Rect* drawn = nullptr);
    // Black over the rectangles of the window (window pixels); false as put.
    bool fill_black(SDL_Window* window, const SDL_Rect* rects, int n);
    // Gives the buffer back; before the X connection closes.
    void close();

private:
    struct X;
    bool ready(SDL_Window* window);
    // Until the server has read the band put from that half of the buffer.
    void wait_for_band(unsigned long window, const char* half);
    std::unique_ptr<X> x_;
};

}  // namespace qkt::sdl
