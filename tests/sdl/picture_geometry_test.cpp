#include <gtest/gtest.h>

#include "shell/sdl/picture_geometry.h"

namespace qkt::sdl {
namespace {

struct ScaleCase {
    int usableW, usableH, expected;
};

TEST(ChooseScale, LargestWholeFactorWithinNinetyPercent)
{
    const ScaleCase cases[] = {
        {1280, 1024, 1},  // 1152 x 921 usable: 2 x 640 does not fit
        {1920, 1080, 2},  // 1728 x 972: 2 x 480 = 960 fits
        {1920, 1040, 1},  // a panel takes the height: 936 < 960
        {2560, 1440, 2},  // 2304 x 1296: 3 x 640 fits the width, 3 x 480 not the height
        {3840, 2160, 4},  // 3456 x 1944: 4 x 480 = 1920
        {1423, 1067, 2},  // just fits: 90% is 1280.7 x 960.3
        {1422, 1067, 1},  // 1279.8 wide: one pixel short
        {800, 600, 1},
        {320, 200, 1},  // smaller than the screen: still 1
        {0, 0, 1},
        {-5, 700, 1},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(ChooseScale(c.usableW, c.usableH, 640, 480), c.expected) << c.usableW << "x" << c.usableH;
}

TEST(LargestScale, LargestWholeFactorAtWhichTheCalculatorFits)
{
    // The main window, 202 x 370.
    const ScaleCase cases[] = {
        {1366, 768, 2},   // a laptop: 404 x 740
        {1366, 740, 2},   // exactly
        {1366, 739, 1},
        {1920, 1080, 2},  // 3 x 370 = 1110 is too tall
        {3840, 2160, 5},  // 6 x 370 = 2220 is too tall
        {1000, 2160, 4},  // 5 x 202 = 1010 is too wide
        {800, 600, 1},
        {100, 200, 1},    // smaller than the calculator: still 1
        {0, 0, 1},
        {-5, 700, 1},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(LargestScale(c.usableW, c.usableH, 202, 370), c.expected) << c.usableW << "x" << c.usableH;
}

TEST(PlacePicture, CentresTheLargestWholeFactor)
{
    struct Case {
        int w, h;
        Placement expected;
    };
    const Case cases[] = {
        {640, 480, {1, 0, 0, 640, 480}},
        {1280, 960, {2, 0, 0, 640, 480}},
        {1500, 1000, {2, 110, 20, 640, 480}},
        {1279, 2000, {1, 319, 760, 640, 480}},  // width decides
        {2000, 959, {1, 680, 239, 640, 480}},   // height decides
        {641, 481, {1, 0, 0, 640, 480}},        // odd pixel left over on the right and bottom
        {600, 400, {1, -20, -40, 640, 480}},    // too small: the middle shows
    };
    for (const Case& c : cases) {
        const Placement p = PlacePicture(c.w, c.h, 640, 480);
        EXPECT_EQ(p, c.expected) << c.w << "x" << c.h << " gave scale " << p.scale << " at " << p.x << ","
                                 << p.y;
    }
}

TEST(WindowToScreen, MapsBackAndClipsToThePicture)
{
    const Placement p{3, 40, 10, 640, 480};  // a 1920 x 1440 picture at (40, 10)
    struct Case {
        int wx, wy, sx, sy;
    };
    const Case cases[] = {
        {40, 10, 0, 0},        {42, 12, 0, 0},      {43, 13, 1, 1},       {40 + 3 * 100 + 2, 10 + 3 * 7, 100, 7},
        {40 + 1919, 10 + 1439, 639, 479},           {40 + 1920, 10 + 1440, 639, 479},  // just outside
        {0, 0, 0, 0},          {39, 500, 0, 163},   {5000, 5, 639, 0},    {-100, -100, 0, 0},
        {500, 99999, 153, 479},
    };
    for (const Case& c : cases) {
        const ScreenPoint s = WindowToScreen(p, c.wx, c.wy);
        EXPECT_EQ(s.x, c.sx) << c.wx << "," << c.wy;
        EXPECT_EQ(s.y, c.sy) << c.wx << "," << c.wy;
    }
}

TEST(WindowToScreen, ScreenLargerThanItsWindow)
{
    // A window smaller than the screen shows its middle; the corner of the
    // window is screen pixel (20, 40).
    const Placement p = PlacePicture(600, 400, 640, 480);
    EXPECT_EQ(WindowToScreen(p, 0, 0).x, 20);
    EXPECT_EQ(WindowToScreen(p, 0, 0).y, 40);
    EXPECT_EQ(WindowToScreen(p, 599, 399).x, 619);
    EXPECT_EQ(WindowToScreen(p, 599, 399).y, 439);
}

}  // namespace
}  // namespace qkt::sdl
