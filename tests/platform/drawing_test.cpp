// Drawing into memory bitmaps and window surfaces, text, and the screen.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/extensions.h"
#include "platform/screen_views.h"
#include "platform/platform_fixture.h"
#include "resources/resources.h"

namespace qkt::test {
namespace {

// Draws into memory bitmaps and windows and checks the result pixel by pixel, along with text
// measures, object lifetimes, window stacking and the timing of presents. A Canvas starts out
// filled with this one colour, which the tests do not draw with, so whatever a call changed stands
// out when the picture is read back. Window tests paint through GetDC and read the composed screen
// instead. The last test moves the backend's clock by hand and counts presents.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// A memory DC holding a bitmap of its own, all kUntouched.
struct Canvas {
    Canvas(int w, int h) : dc(CreateCompatibleDC(0)), bitmap(CreateCompatibleBitmap(0, w, h))
    {
        // Keeps the DC's default bitmap, which the destructor has to put back.
        old = SelectObject(dc, bitmap);
        const RECT all{0, 0, w, h};
        // The brush is made inside the call but stored in the member, so that the destructor can
        // delete it.
        FillRect(dc, &all, brush = CreateSolidBrush(kUntouched));
    }
    ~Canvas()
    {
        // The order matters: a bitmap that is still selected is not freed at once, so it is
        // selected out before the DC and then the bitmap are deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        DeleteObject(brush);
    }
    // The picture as rows of characters: '.' untouched, '#' = ink, 'o' = other.
    std::string Rows(int w, int h, COLORREF ink) const
    {
        std::string s;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                // The untouched colour is tested first, so an ink equal to it would show as dots.
                s += c == kUntouched ? '.' : c == ink ? '#' : 'o';
            }
            s += '\n';
        }
        return s;
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    HBRUSH brush;
};

TEST_F(PlatformTest, BitBltClipsOnBothSidesAndReadsBlackOutsideTheSource)
{
    Canvas src(3, 3), dst(6, 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(src.dc, x, y, RGB(255, 255, 255));
    // 4 x 4 from (1, 1) of the source to (3, 2): the source has 2 x 2 of it,
    // the destination keeps 3 x 3.
    EXPECT_TRUE(BitBlt(dst.dc, 3, 2, 4, 4, src.dc, 1, 1, SRCCOPY));
    // Source columns 1 and 2 land on 3 and 4. Column 3 lies outside the 3-wide source, so target
    // column 5 is written in black, which shows as "o"; the rows behave alike.
    EXPECT_EQ(dst.Rows(6, 5, RGB(255, 255, 255)),
              "......\n"
              "......\n"
              "...##o\n"
              "...##o\n"
              "...ooo\n");
    EXPECT_EQ(GetPixel(dst.dc, 5, 4), RGB(0, 0, 0));
    // The canvas is 6 wide, so x = 6 is the first column outside it.
    EXPECT_EQ(GetPixel(dst.dc, 6, 0), CLR_INVALID);
    // A negative place is clipped too.
    EXPECT_TRUE(BitBlt(dst.dc, -1, -1, 3, 3, src.dc, 0, 0, SRCCOPY));
    // With the target starting at -1, source pixel (1, 1) lands on (0, 0), and 2 x 2 of the 3 x 3
    // pixels remain.
    EXPECT_EQ(dst.Rows(3, 3, RGB(255, 255, 255)), "##.\n##.\n...\n");
    // SRCCOPY needs a source, so a null source DC makes the call fail.
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, 0, 0, 0, SRCCOPY));
}

TEST_F(PlatformTest, StretchBltTakesTheNearestSourcePixel)
{
    Canvas src(3, 2), dst(7, 5);
    // Each source pixel has its own red value, so a target pixel tells exactly which one it was
    // taken from.
    const COLORREF colours[2][3] = {{RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0)},
                                    {RGB(40, 0, 0), RGB(50, 0, 0), RGB(60, 0, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(src.dc, x, y, colours[y][x]);
    // Exactly twice the size: target (5, 3) comes from source (2, 1), which is 60. The canvas is
    // one pixel larger each way to show that nothing is written beyond the target.
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 6, 4, src.dc, 0, 0, 3, 2, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPixel(dst.dc, x, y), colours[y / 2][x / 2]) << x << "," << y;
    EXPECT_EQ(GetPixel(dst.dc, 6, 0), kUntouched);
    EXPECT_EQ(GetPixel(dst.dc, 0, 4), kUntouched);
    // The magnifier's 24 x 16 into 95 x 63, half of it off the source.
    Canvas big(100, 70);
    ASSERT_TRUE(StretchBlt(big.dc, 5, 5, 95, 63, src.dc, -12, 0, 24, 16, SRCCOPY));
    EXPECT_EQ(GetPixel(big.dc, 5, 5), RGB(0, 0, 0)) << "off the source";
    // Source column 0 is the thirteenth of the 24, so it begins at 12 * 95 / 24 = 47.5 and 48 is
    // its first whole target column. Downwards, 4 * 16 / 63 is just over 1, so target row 4
    // already shows source row 1.
    EXPECT_EQ(GetPixel(big.dc, 5 + 48, 5), colours[0][0]);
    EXPECT_EQ(GetPixel(big.dc, 5 + 48, 5 + 4), colours[1][0]);
    EXPECT_EQ(GetPixel(big.dc, 4, 5), kUntouched);
}

// A font of 3 x 3 cells with one glyph: 'A' is a plus sign.
const std::array<std::uint8_t, 256 * 3> kTinyBits = [] {
    std::array<std::uint8_t, 256 * 3> bits{};
    bits['A' * 3 + 0] = 0x40;
    bits['A' * 3 + 1] = 0xE0;
    bits['A' * 3 + 2] = 0x40;
    return bits;
}();
// Marks the codes that have a glyph. Any other code, such as '?', is drawn as an empty cell.
const std::array<std::uint8_t, 256> kTinyDefined = [] {
    std::array<std::uint8_t, 256> d{};
    d['A'] = 1;
    return d;
}();
// Holds plain pointers into the two arrays above, which therefore have to live as long as it does.
const res::Font kTiny{"tiny.fon", "Tiny", 3, 3, 1, kTinyBits.data(), kTinyDefined.data()};

TEST_F(PlatformTest, TextOutDrawsGlyphCellsTransparentOrOpaque)
{
    EXPECT_EQ(CreateFont(3, 3, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "tiny"), 0u) << "not known yet";
    platform_add_font(&kTiny);
    // The face is found as "tiny" though the font calls itself "Tiny", so case does not count.
    const HFONT font = CreateFont(3, 3, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "tiny");
    ASSERT_NE(font, 0u);
    Canvas c(8, 4);
    const HGDIOBJ oldFont = SelectObject(c.dc, font);
    EXPECT_EQ(oldFont, GetStockObject(SYSTEM_FONT));
    SetTextColor(c.dc, RGB(0, 0, 255));
    SetBkColor(c.dc, RGB(0, 255, 0));
    EXPECT_EQ(SetBkMode(c.dc, TRANSPARENT), OPAQUE);
    // The cells are 3 wide, so the second glyph starts at x = 3; the text's y of 1 leaves row 0
    // free.
    TextOut(c.dc, 0, 1, "AA", 2);
    EXPECT_EQ(c.Rows(8, 4, RGB(0, 0, 255)),
              "........\n"
              ".#..#...\n"
              "######..\n"
              ".#..#...\n");
    SetBkMode(c.dc, OPAQUE);
    // The 'A' fills columns 5 to 7, the last of the canvas. In row 2, column 5 held ink from the
    // first text and turns to "o", because an opaque cell also paints its background.
    TextOut(c.dc, 5, 0, "A?", 2);  // '?' has no glyph: an empty cell, clipped at the edge
    EXPECT_EQ(c.Rows(8, 4, RGB(0, 0, 255)),
              ".....o#o\n"
              ".#..####\n"
              "#####o#o\n"
              ".#..#...\n");
    EXPECT_EQ(GetPixel(c.dc, 5, 0), RGB(0, 255, 0));
}

// Where a picture differs from kUntouched.
RECT Inked(const Canvas& c, int w, int h)
{
    // Starts inside out so that the first differing pixel sets all four sides. Right and bottom
    // are exclusive: a single pixel at (3, 2) gives {3, 2, 4, 3}, and an untouched picture keeps
    // {w, h, 0, 0}.
    RECT r{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(c.dc, x, y) != kUntouched)
                r = RECT{std::min<int>(r.left, x), std::min<int>(r.top, y), std::max<int>(r.right, x + 1), std::max<int>(r.bottom, y + 1)};
    return r;
}

int CountColour(const Canvas& c, int w, int h, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) n += GetPixel(c.dc, x, y) == colour;
    // Only exact matches count; a pixel blended with the background is left out.
    return n;
}

TEST_F(PlatformTest, UiTextDrawsInTheTextColourWithinItsCellAndClip)
{
    Canvas c(80, 20);
    SelectObject(c.dc, GetStockObject(ANSI_VAR_FONT));
    SetTextColor(c.dc, RGB(0, 0, 255));
    SetBkMode(c.dc, TRANSPARENT);
    ASSERT_TRUE(TextOut(c.dc, 3, 2, "Help", 4));
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint(c.dc, "Help", 4, &size));
    EXPECT_GT(CountColour(c, 80, 20, RGB(0, 0, 255)), 15) << "the stems are solid ink";
    // The ink has to stay in the cell that GetTextExtentPoint promises, which starts at the text's
    // position (3, 2).
    const RECT ink = Inked(c, 80, 20);
    EXPECT_GE(ink.left, 3);
    EXPECT_GE(ink.top, 2);
    EXPECT_LE(ink.right, 3 + size.cx);
    EXPECT_LE(ink.bottom, 2 + size.cy);
    // Opaque: the cell takes the background colour.
    Canvas o(80, 20);
    SetBkColor(o.dc, RGB(0, 255, 0));
    TextOut(o.dc, 3, 2, "Help", 4);
    // Measured again because this DC still has the system font, not the one selected for the first
    // canvas. Its background mode is the default, opaque.
    GetTextExtentPoint(o.dc, "Help", 4, &size);
    EXPECT_EQ(GetPixel(o.dc, 3, 2), RGB(0, 255, 0));
    // The last pixel of the cell: it starts at (3, 2), so it ends at 3 + cx - 1 and 2 + cy - 1.
    // One column further on has to be untouched.
    EXPECT_EQ(GetPixel(o.dc, 2 + size.cx, 1 + size.cy), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(o.dc, 3 + size.cx, 2), kUntouched);
    // DrawText stays inside its rectangle.
    Canvas d(80, 20);
    RECT narrow{0, 0, 12, 20};
    DrawText(d.dc, "Wide text", -1, &narrow, DT_LEFT | DT_SINGLELINE);
    EXPECT_GT(CountColour(d, 80, 20, RGB(0, 0, 0)), 5);
    // Background counts as well as ink here, since the mode is opaque; neither may pass the
    // rectangle's right side at 12.
    EXPECT_LE(Inked(d, 80, 20).right, 12);
}

TEST_F(PlatformTest, TextMeasuresGrowWithTheTextAndDrawTextPlacesItInItsRectangle)
{
    const HDC dc = CreateCompatibleDC(0);
    const char* text = "Quorvel Calc 02.00 [None]";
    SIZE previous{};
    // An empty text has no width but still the full height of a line.
    ASSERT_TRUE(GetTextExtentPoint(dc, text, 0, &previous));
    EXPECT_EQ(previous.cx, 0);
    EXPECT_EQ(previous.cy, 14) << "the system font's line: Helvetica Bold of 12 pixels";
    // Ends after the last character, as text[n - 1] is then the terminating zero. Each longer
    // prefix must be strictly wider, spaces included.
    for (int n = 1; text[n - 1]; ++n) {
        SIZE s{};
        GetTextExtentPoint(dc, text, n, &s);
        EXPECT_GT(s.cx, previous.cx) << n;
        EXPECT_EQ(s.cy, previous.cy);
        previous = s;
    }
    SIZE bold{}, plain{};
    GetTextExtentPoint(dc, text, 12, &bold);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    GetTextExtentPoint(dc, text, 12, &plain);
    EXPECT_LT(plain.cx, bold.cx) << "the system font is the bold one";
    EXPECT_LT(plain.cy, bold.cy + 1);
    // "&" marks the underlined letter unless DT_NOPREFIX.
    SIZE yes{};
    // Measured without the ampersand in the font now selected, as the reference for the DrawText
    // calls that follow.
    GetTextExtentPoint(dc, "Yes", 3, &yes);
    // Starting at 5 rather than 0 shows that DT_CALCRECT sizes the rectangle from its own corner
    // instead of the origin.
    RECT r{5, 5, 5, 5};
    EXPECT_EQ(DrawText(dc, "&Yes", -1, &r, DT_CALCRECT | DT_SINGLELINE), yes.cy);
    EXPECT_EQ(r.right - r.left, yes.cx);
    RECT raw{0, 0, 0, 0};
    // With DT_NOPREFIX the ampersand is an ordinary character and adds its own width.
    DrawText(dc, "&Yes", -1, &raw, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(raw.right, yes.cx);
    RECT lines{0, 0, 0, 0};
    // Without DT_SINGLELINE the line break counts, so the height returned is that of two lines.
    EXPECT_EQ(DrawText(dc, "one\ntwo", -1, &lines, DT_CALCRECT), 2 * yes.cy);
    DeleteDC(dc);
    // Centred, with its underline below the marked letter.
    Canvas c(60, 20);
    SetBkMode(c.dc, TRANSPARENT);
    RECT box{0, 0, 60, 20};
    DrawText(c.dc, "&No", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const RECT ink = Inked(c, 60, 20);
    // Compares the left margin with the right one. A small difference is allowed, as the ink need
    // not fill its cell evenly and an odd remainder cannot be halved.
    EXPECT_LE(std::abs(ink.left - (60 - ink.right)), 2);
    EXPECT_LE(std::abs(ink.top - (20 - ink.bottom)), 3);
    int underline = 0;
    // The bottom of the ink is exclusive, so bottom - 1 is its lowest row, where the underline
    // should be.
    for (int x = 0; x < 60; ++x) underline += GetPixel(c.dc, x, ink.bottom - 1) == RGB(0, 0, 0);
    EXPECT_GE(underline, 5) << "a line under the N";
}

TEST_F(PlatformTest, OldSystemFaceNamesAreTheUiFonts)
{
    const HFONT helv = CreateFont(-8, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    const HFONT bold = CreateFont(-8, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    ASSERT_NE(helv, 0u);
    ASSERT_NE(bold, 0u);
    EXPECT_EQ(CreateFont(-8, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "No Such Face"), 0u);
    const HDC dc = CreateCompatibleDC(0);
    SIZE system{}, ansi{}, a{}, b{};
    GetTextExtentPoint(dc, "Calc", 4, &system);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    GetTextExtentPoint(dc, "Calc", 4, &ansi);
    SelectObject(dc, helv);
    GetTextExtentPoint(dc, "Calc", 4, &a);
    SelectObject(dc, bold);
    GetTextExtentPoint(dc, "Calc", 4, &b);
    // Widths stand in for the faces: "Helv" at weight 400 has to measure like the variable system
    // font, and "MS Sans Serif" at 700 like the bold system font.
    EXPECT_EQ(a.cx, ansi.cx);
    EXPECT_EQ(b.cx, system.cx);
    // The DC still holds the bold font, so another is selected before the fonts are deleted.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteDC(dc);
    DeleteObject(helv);
    DeleteObject(bold);
}

TEST_F(PlatformTest, ObjectsSelectAndDeleteSafely)
{
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP a = CreateCompatibleBitmap(0, 24, 16);
    BITMAP info{};
    EXPECT_EQ(GetObject(a, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 24);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // 24 pixels of 4 bytes each.
    EXPECT_EQ(info.bmWidthBytes, 96);
    // Kept because selecting it again later is what takes the bitmap out of the DC.
    const HGDIOBJ first = SelectObject(dc, a);
    EXPECT_NE(first, 0u) << "a new memory DC holds a default bitmap";
    const HDC other = CreateCompatibleDC(dc);
    EXPECT_EQ(SelectObject(other, a), 0u) << "a bitmap is in one DC at a time";
    // Deleted while selected: it stays usable until it is selected out.
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_NE(SetPixel(dc, 1, 1, RGB(9, 9, 9)), CLR_INVALID);
    // Selecting it out still returns the old handle, but completes the pending deletion: from here
    // on the handle is refused.
    EXPECT_EQ(SelectObject(dc, first), a);
    EXPECT_EQ(GetObject(a, sizeof info, &info), 0);
    EXPECT_EQ(SelectObject(dc, a), 0u);
    EXPECT_EQ(LoadBitmap(1, "NO_SUCH_PICTURE"), 0u);
    EXPECT_EQ(GetObject(0, sizeof info, &info), 0);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteDC(dc));
    // The handle is already gone, so a second deletion reports failure.
    EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(PlatformTest, ChildDrawsIntoItsTopLevelSurfaceClippedToItself)
{
    const HWND top = Make(WS_VISIBLE, 100, 100, 60, 40);
    const HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 20, 10, top, 1);
    // On the screen the child covers 110 to 130 by 110 to 120 and the grandchild starts at (125,
    // 115), so just 125 to 130 by 115 to 120 of it can show.
    const HWND grandchild = Make(WS_CHILD | WS_VISIBLE, 15, 5, 20, 20, child, 2);
    const HWND hidden = Make(WS_CHILD, 40, 0, 20, 20, top, 3);
    Drain();
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Larger than any of the windows, so clipping alone decides where the red ends.
    const RECT huge{-100, -100, 1000, 1000};
    for (HWND h : {grandchild, hidden}) {
        const HDC dc = GetDC(h);
        FillRect(dc, &huge, red);
        ReleaseDC(h, dc);
    }
    // The grandchild shows only where it lies inside the child.
    std::string rows;
    for (int y = 110; y < 125; y += 2) {
        // Every second pixel is sampled. Columns 3 and 4 are x = 126 and 128, rows 3 and 4 are y =
        // 116 and 118: the samples inside the visible part. The hidden window's area, from x =
        // 140, has to stay free of red.
        for (int x = 120; x < 160; x += 2) rows += ScreenPixel(x, y) == 0xFF0000 ? '#' : '.';
        rows += '\n';
    }
    EXPECT_EQ(rows,
              "....................\n"
              "....................\n"
              "....................\n"
              "...##...............\n"
              "...##...............\n"
              "....................\n"
              "....................\n"
              "....................\n");
}

TEST_F(PlatformTest, ScreenStacksWindowsWithOwnedPopupsAboveTheirOwner)
{
    const HWND owner = Make(0, 0, 0, 50, 50);
    const HWND popup = Make(WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, owner);
    const HWND other = Make(WS_VISIBLE, 40, 40, 50, 50);
    ShowWindow(owner, SW_SHOWNORMAL);  // shown last, its popup still above it
    HWND tops[8];
    ASSERT_EQ(platform_top_level_windows(tops, 8), 3);
    // The popup keeps its place above the owner even though the owner was shown after it, and both
    // rise above the other window.
    EXPECT_EQ(tops[0], popup);
    EXPECT_EQ(tops[1], owner);
    EXPECT_EQ(tops[2], other);
    const HBRUSH brushes[] = {CreateSolidBrush(RGB(1, 0, 0)), CreateSolidBrush(RGB(2, 0, 0)),
                              CreateSolidBrush(RGB(3, 0, 0))};
    const HWND windows[] = {owner, popup, other};
    for (int i = 0; i < 3; ++i) {
        const HDC dc = GetDC(windows[i]);
        const RECT all{0, 0, 50, 50};
        FillRect(dc, &all, brushes[i]);
        ReleaseDC(windows[i], dc);
    }
    // ScreenPixel has red in its high byte while a COLORREF has it in the low one, so RGB(1, 0, 0)
    // reads as 0x010000.
    EXPECT_EQ(ScreenPixel(10, 10), 0x010000u);
    // This point lies in all three windows, so it shows which one is on top; (80, 80) is in the
    // last one alone and (100, 100) in none.
    EXPECT_EQ(ScreenPixel(45, 45), 0x020000u);
    EXPECT_EQ(ScreenPixel(80, 80), 0x030000u);
    EXPECT_EQ(ScreenPixel(100, 100), 0x008080u);
    // The screen DC reads the same picture.
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetPixel(screen, 45, 45), RGB(2, 0, 0));
    // The screen DC can be read but not drawn on.
    EXPECT_EQ(SetPixel(screen, 1, 1, 0), CLR_INVALID);
    DeleteDC(screen);
    ShowWindow(popup, SW_HIDE);
    // Nothing is redrawn in between, so the owner's picture has to have been kept while the popup
    // covered it.
    EXPECT_EQ(ScreenPixel(45, 45), 0x010000u);
}

TEST_F(PlatformTest, PresentsWhenIdleAndAtMostOncePerFrameWhilePeeking)
{
    const HWND w = Make(WS_VISIBLE, 0, 0, 20, 20);
    Drain();
    EXPECT_EQ(backend.presents, 1);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(backend.presents, 1) << "nothing changed";
    const HDC dc = GetDC(w);
    const RECT r{2, 3, 5, 7};
    // Gives the window something new to show; without a change no present is due, whatever the
    // clock says.
    auto draw = [&] { FillRect(dc, &r, GetStockObject(BLACK_BRUSH)); };
    draw();
    backend.clock = 10;
    PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
    EXPECT_EQ(backend.presents, 1) << "10 ms after the last one";
    backend.clock = 16;
    PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
    EXPECT_EQ(backend.presents, 2);
    // The dirty area is that of the one filled rectangle, {2, 3, 5, 7}, not the whole window.
    EXPECT_EQ(backend.lastDirty.left, 2);
    EXPECT_EQ(backend.lastDirty.bottom, 7);
    // This change stays pending through the quit and is what the third present shows.
    draw();
    PostQuitMessage(0);
    PumpOne();  // the quit is there at once: no idle, no present
    EXPECT_EQ(backend.presents, 2);
    // Gives the next PumpOne something to wait for; the wait is what makes it idle and lets the
    // pending change out.
    SetTimer(w, 1, 5, nullptr);
    PumpOne();  // waits for the timer: presents first
    EXPECT_EQ(backend.presents, 3);
    ReleaseDC(w, dc);
}

}  // namespace
}  // namespace qkt::test
