// The SDL2 floor: the least an SDL2 program that shows one 640 x 480 picture
// costs in memory and start-up, with the same plain software path as qktcalc
// (no OpenGL, so no Mesa). One window, one texture, one present, then it
// sleeps in SDL_WaitEvent until it is closed or gets SIGTERM.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int, char**)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    const int w = 640, h = 480;
    SDL_Window* window = SDL_CreateWindow("SDL2 floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "bench_sdl_floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = ((x ^ y) & 16) ? 0x008080 : 0x404040;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);

    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
