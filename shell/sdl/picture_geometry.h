// Where the virtual screen sits in the OS window: a whole scale factor,
// centred, the rest black; and the way back from window pixels to screen pixels.
#pragma once

namespace qkt::sdl {

struct Placement {
    int scale = 1;
    int x = 0, y = 0;  // top left corner of the picture in the window (may be negative)
    int width = 0, height = 0;  // of the virtual screen, before scaling

    bool operator==(const Placement&) const = default;
};

// The largest whole factor at which the screen fits in 90% of the usable
// area of the display; at least 1.
int ChooseScale(int usableWidth, int usableHeight, int screenWidth, int screenHeight);
// The largest whole factor at which it fits the usable area whole; at least 1.
int LargestScale(int usableWidth, int usableHeight, int screenWidth, int screenHeight);

// The picture in a window of that size: the largest whole factor that fits
// (at least 1; a smaller window shows the middle of the picture), centred.
Placement PlacePicture(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

struct ScreenPoint {
    int x, y;
};

// A window pixel as a virtual-screen pixel; points outside the picture go to
// its nearest edge.
ScreenPoint WindowToScreen(const Placement& p, int windowX, int windowY);

}  // namespace qkt::sdl
