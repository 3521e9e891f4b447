/*
 * Integer arithmetic that picks a whole scale for the virtual screen, centres it in a window and
 * maps window pixels back. WindowToScreen undoes the scale and offsets PlacePicture stored.
 */
#include "shell/sdl/picture_geometry.h"

#include <algorithm>

namespace qkt::sdl {

int ChooseScale(int usableWidth, int usableHeight, int screenWidth, int screenHeight)
{
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    // 90% without floating point: f * screen <= 0.9 * usable.
    const long long w = 9LL * std::max(usableWidth, 0) / (10LL * screenWidth);
    // 1440 usable rows for a 480-row screen: 12960 / 4800 gives 2, where LargestScale gives 3.
    const long long h = 9LL * std::max(usableHeight, 0) / (10LL * screenHeight);
    return static_cast<int>(std::max(1LL, std::min(w, h)));
}

int LargestScale(int usableWidth, int usableHeight, int screenWidth, int screenHeight)
{
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    return std::max(1, std::min(std::max(usableWidth, 0) / screenWidth, std::max(usableHeight, 0) / screenHeight));
}

Placement PlacePicture(int windowWidth, int windowHeight, int screenWidth, int screenHeight)
{
    Placement p;
    p.width = std::max(screenWidth, 1);
    p.height = std::max(screenHeight, 1);
    p.scale = std::max(1, std::min(windowWidth / p.width, windowHeight / p.height));
    // Negative when the window is smaller: 500 wide for 640 gives -70, so window pixel 0 shows
    // screen column 70.
    p.x = (windowWidth - p.width * p.scale) / 2;
    p.y = (windowHeight - p.height * p.scale) / 2;
    return p;
}

namespace {
// Needs scale and size of at least 1, which PlacePicture ensures.
int ToScreen(int window, int origin, int scale, int size)
{
    const int offset = window - origin;
    if (offset < 0) return 0;
    return std::min(offset / scale, size - 1);
}
}  // namespace

ScreenPoint WindowToScreen(const Placement& p, int windowX, int windowY)
{
    return {ToScreen(windowX, p.x, p.scale, p.width), ToScreen(windowY, p.y, p.scale, p.height)};
}

}  // namespace qkt::sdl
