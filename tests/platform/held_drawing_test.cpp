// Drawing held back must give every picture that drawing at once gives: the
// same random drawing, with reads, other DCs, moves, hides and presents in
// between, is run both ways and everything seen is compared.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/extensions.h"
#include "platform/screen_views.h"
#include "platform/platform_fixture.h"
#include "resources/resources.h"

namespace qkt::test {
namespace {

// A 4 x 5 font with glyphs of noise for 'A' to 'H'.
const std::array<std::uint8_t, 256 * 5> kBits = [] {
    std::array<std::uint8_t, 256 * 5> bits{};
    std::mt19937 rng(7);
    for (int c = 'A'; c <= 'H'; ++c)
        for (int row = 0; row < 5; ++row) bits[static_cast<std::size_t>(c * 5 + row)] = rng() & 0xF0;
    return bits;
}();
const std::array<std::uint8_t, 256> kDefined = [] {
    std::array<std::uint8_t, 256> d{};
    for (int c = 'A'; c <= 'H'; ++c) d[static_cast<std::size_t>(c)] = 1;
    return d;
}();
const res::Font kNoise{"noise.fon", "Noise", 4, 5, 1, kBits.data(), kDefined.data()};

std::uint64_t Hash(const std::uint32_t* p, std::size_t n)
{
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Everything the scenario could see, in order.
struct Seen {
    std::vector<std::uint64_t> trace;
    BOOL held = FALSE;
};

// The platform on backend, held drawing allowed or not, with the noise font
// and a window class "Plain".
void Start(FakeBackend& backend, bool hold)
{
    backend.Start();
    platform_allow_deferred_drawing(hold);
    platform_add_font(&kNoise);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "Plain";
    RegisterClass(&wc);
}

Seen RunScenario(bool hold, unsigned seed)
{
    FakeBackend backend;
    Start(backend, hold);
    const HWND top = CreateWindow("Plain", "t", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 10, 10, 120, 90, 0, 0, 1, nullptr);
    const HWND child = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 8, 6, 60, 30, top, 0, 1, nullptr);
    const HWND sibling = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 50, 20, 40, 30, top, 0, 1, nullptr);

    // The source picture, a second one, and the DCs that draw.
    const HDC source = CreateCompatibleDC(0);
    const HBITMAP picture = CreateCompatibleBitmap(0, 70, 40);
    const HBITMAP other = CreateCompatibleBitmap(0, 70, 40);
    SelectObject(source, picture);
    std::mt19937 rng(seed);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 70; ++x) SetPixel(source, x, y, rng() & 0xFFFFFF);
    const HDC dc = GetDC(child);
    const HDC siblingDC = GetDC(sibling);
    const HFONT font = CreateFont(5, 4, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "noise");
    SelectObject(dc, font);
    SelectObject(siblingDC, font);
    SetBkMode(dc, TRANSPARENT);

    Seen seen;
    seen.held = platform_defer_drawing(dc);
    int presents = 0;
    auto rnd = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 4000; ++step) {
        const int what = rnd(100);
        if (what < 35) {
            // Mostly the same few copies, as a redraw makes them; sometimes all of it.
            if (rnd(6) == 0)
                BitBlt(dc, 0, 0, 60, 30, source, rnd(3), 0, SRCCOPY);
            else
                BitBlt(dc, rnd(4) * 12 - 4, rnd(3) * 10, 14 + rnd(2), 12, source, rnd(4) * 12, rnd(20), SRCCOPY);
        } else if (what < 65) {
            char text[6];
            const int n = 1 + rnd(5);
            for (int i = 0; i < n; ++i) text[i] = static_cast<char>('A' + rnd(9));  // 'I' has no glyph
            TextOut(dc, rnd(5) * 8 - 3, rnd(4) * 7, text, n);
        } else if (what < 70) {
            SetTextColor(dc, rng() & 0xFFFFFF);
        } else if (what < 73) {
            SetBkMode(dc, rnd(2) ? OPAQUE : TRANSPARENT);
        } else if (what < 76) {
            RECT r{rnd(40), rnd(20), 0, 0};
            r.right = r.left + 1 + rnd(30);
            r.bottom = r.top + 1 + rnd(15);
            FillRect(dc, &r, GetStockObject(rnd(2) ? WHITE_BRUSH : BLACK_BRUSH));
        } else if (what < 80) {
            TextOut(siblingDC, rnd(20) - 10, rnd(20), "ABAB", 4);  // over the child's place
        } else if (what < 83) {
            seen.trace.push_back(GetPixel(dc, rnd(60), rnd(30)));
        } else if (what < 85) {
            SetPixel(source, rnd(70), rnd(40), rng() & 0xFFFFFF);
        } else if (what < 86) {
            SelectObject(source, rnd(2) ? other : picture);
        } else if (what < 87) {
            MoveWindow(child, 4 + rnd(10), 2 + rnd(10), 50 + rnd(20), 25 + rnd(10), FALSE);
        } else if (what < 88) {
            ShowWindow(child, rnd(3) ? SW_SHOW : SW_HIDE);
        } else if (what < 89) {
            MoveWindow(top, rnd(50), rnd(50), 120, 90, FALSE);
        } else {
            // Time passes and the pump looks for work: a paced present.
            backend.clock += static_cast<std::uint64_t>(rnd(20));
            MSG msg;
            while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
            if (backend.presents != presents) {
                presents = backend.presents;
                seen.trace.push_back(Hash(backend.frame.data(), backend.frame.size()));
            }
        }
    }
    int w = 0, h = 0;
    const std::uint32_t* screen = platform_compose_screen(&w, &h);
    seen.trace.push_back(Hash(screen, static_cast<std::size_t>(w) * static_cast<std::size_t>(h)));
    seen.trace.push_back(static_cast<std::uint64_t>(presents));
    platform_stop();
    platform_allow_deferred_drawing(true);
    return seen;
}

// Long texts fill the record's text store, with a text made again (and so
// moved to the end with its old text) among them.
std::uint64_t LongTextsScreen(bool hold)
{
    FakeBackend backend;
    Start(backend, hold);
    const HWND top = CreateWindow("Plain", "t", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 500, 60, 0, 0, 1, nullptr);
    const HDC dc = GetDC(top);
    SelectObject(dc, CreateFont(5, 4, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "noise"));
    EXPECT_EQ(platform_defer_drawing(dc), hold ? TRUE : FALSE);
    std::mt19937 rng(3);
    auto text = [&] {
        std::string t(100, 'A');
        for (char& c : t) c = static_cast<char>('A' + rng() % 8);
        return t;
    };
    const std::string again = text();
    TextOut(dc, 0, 0, again.data(), 100);
    for (int i = 0; i < 200; ++i) {
        const std::string t = text();
        TextOut(dc, static_cast<int>(rng() % 40), 5 + static_cast<int>(rng() % 40), t.data(), 100);
        if (i == 3) TextOut(dc, 0, 0, again.data(), 100);
    }
    int w = 0, h = 0;
    const std::uint32_t* screen = platform_compose_screen(&w, &h);
    const std::uint64_t hash = Hash(screen, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    platform_stop();
    platform_allow_deferred_drawing(true);
    return hash;
}

TEST(HeldDrawing, LongTextsFillTheStoreAndAreDrawnAsTheyCame)
{
    EXPECT_EQ(LongTextsScreen(true), LongTextsScreen(false));
}

TEST(HeldDrawing, EveryPictureSeenIsTheOneOfDrawingAtOnce)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const Seen held = RunScenario(true, seed);
        const Seen direct = RunScenario(false, seed);
        EXPECT_TRUE(held.held);
        EXPECT_FALSE(direct.held);
        ASSERT_GT(held.trace.size(), 100u);
        EXPECT_EQ(held.trace, direct.trace) << "seed " << seed;
    }
}

TEST_F(PlatformTest, HeldCopyIsDrawnBeforeItsSourceGoes)
{
    const HWND w = Make(WS_VISIBLE, 0, 0, 20, 20);
    const HDC dc = GetDC(w);
    ASSERT_TRUE(platform_defer_drawing(dc));
    const HDC source = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(0, 4, 4);
    SelectObject(source, bitmap);
    const RECT all{0, 0, 4, 4};
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(source, &all, red);
    EXPECT_TRUE(BitBlt(dc, 2, 2, 4, 4, source, 0, 0, SRCCOPY));
    // The source DC goes first, then its bitmap: the copy was made all the same.
    DeleteDC(source);
    DeleteObject(bitmap);
    DeleteObject(red);
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 0, 0));
    ReleaseDC(w, dc);
}

}  // namespace
}  // namespace qkt::test
