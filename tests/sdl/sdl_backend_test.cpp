// The back-end on SDL's dummy video driver: a real window surface in memory,
// no display needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "shell/sdl/sdl_backend.h"

namespace qkt {
namespace {

constexpr int W = 640, H = 480;

// SetUp picks the dummy drivers before any test calls open, because SDL reads these variables when
// a subsystem starts. Each test opens the window itself, as the scale differs and some tests need
// the time before there is a window.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument overwrites a value inherited from the caller's environment. SetUp runs
        // before each test, so it also replaces the audio driver that the sound card test sets.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) pixels_[y * W + x] = Colour(x, y);
    }
    void TearDown() override
    {
        // The back-end lets go of its window while SDL still runs. The member itself is destroyed
        // only after TearDown, when SDL_Quit is long done.
        backend_.close();
        SDL_Quit();
    }

    // A different colour for every pixel.
    static std::uint32_t Colour(int x, int y)
    {
        // The two terms never share a bit: y * 7 is at most 479 * 7 = 3353, which fits the low 12
        // bits, and x starts at bit 12. The exclusive or with a constant keeps them distinct, and
        // no pixel comes out as 0, so the picture can't be mistaken for the black border.
        return static_cast<std::uint32_t>((x << 12) ^ (y * 7) ^ 0x123456) & 0xFFFFFF;
    }

    // The window's pixel at (x, y), as 0x00RRGGBB.
    std::uint32_t WindowPixel(int x, int y)
    {
        // The surface is fetched anew for each read, since SDL invalidates the old one when the
        // window is resized.
        SDL_Surface* s = SDL_GetWindowSurface(backend_.window());
        EXPECT_NE(s, nullptr);
        // The value returned here has bits above the low 24, so it never equals a real colour and
        // the caller's comparison fails too.
        if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0xDEADBEEF;
        Uint32 raw = 0;
        // Rows are pitch bytes apart, which may be more than width times pixel size. Only the
        // pixel's own bytes are copied, and raw starts at zero so the rest stays clear.
        std::memcpy(&raw, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(raw, s->format, &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    }

    void Present(const RECT& dirty) { backend_.present(pixels_.data(), W, H, W, dirty); }

    // Everything SDL has now, as InputEvents; never waits.
    std::vector<InputEvent> Drain()
    {
        // Draining matters even when the result is empty: it is how the back-end gets to see
        // window events, such as an expose or a resize, that yield no InputEvent.
        std::vector<InputEvent> out;
        InputEvent ev;
        while (backend_.next_event(ev, 0)) out.push_back(ev);
        return out;
    }

    SdlBackend backend_;
    // Row by row, pixel (x, y) at y * W + x. Tests write here directly to see whether a present
    // carries the change to the window.
    std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(W * H);
};

TEST_F(SdlBackendTest, WindowIsMappedAtOnceAndTheFirstPresentShowsAll)
{
    std::string error;
    ASSERT_TRUE(backend_.open(2, &error)) << error;
    SDL_Window* win = backend_.window();
    int w = 0, h = 0;
    SDL_GetWindowSize(win, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    EXPECT_STREQ(SDL_GetWindowTitle(win), "QKT Calc");
    // Mapped as it is made, as X clients do; the picture follows.
    EXPECT_FALSE(SDL_GetWindowFlags(win) & SDL_WINDOW_HIDDEN);
    EXPECT_FALSE(SDL_GetWindowFlags(win) & SDL_WINDOW_OPENGL);

    // Even a small dirty part shows the whole first picture.
    Present(RECT{0, 0, 1, 1});
    // At scale 2 each pixel fills a 2 by 2 block, and both its top left and bottom right corners
    // are read. For (639, 479) these are (1278, 958) and (1279, 959), the last pixel of the
    // window.
    for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {320, 17}, {5, 400}}) {
        EXPECT_EQ(WindowPixel(2 * x, 2 * y), Colour(x, y)) << x << "," << y;
        EXPECT_EQ(WindowPixel(2 * x + 1, 2 * y + 1), Colour(x, y)) << x << "," << y;
    }
}

TEST_F(SdlBackendTest, LaterPresentsDrawOnlyTheDirtyPart)
{
    std::string error;
    ASSERT_TRUE(backend_.open(1, &error)) << error;
    Present(RECT{0, 0, W, H});
    pixels_[10 * W + 10] = 0xFF0000;   // inside the dirty part
    pixels_[300 * W + 300] = 0x00FF00; // outside
    Present(RECT{5, 5, 20, 20});
    EXPECT_EQ(WindowPixel(10, 10), 0xFF0000u);
    // The buffer already holds green here, but the window keeps the old colour. A caller must
    // therefore cover every changed pixel with its dirty rectangle.
    EXPECT_EQ(WindowPixel(300, 300), Colour(300, 300));
    // An expose asks the platform for the whole screen again: the next
    // present draws all of it, whatever its dirty part.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(backend_.window());
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
    // The expose gives the caller no event, but the back-end has to take it from the queue before
    // the next present can act on it.
    EXPECT_TRUE(Drain().empty());
    Present(RECT{5, 5, 20, 20});
    EXPECT_EQ(WindowPixel(300, 300), 0x00FF00u);
    EXPECT_EQ(WindowPixel(10, 10), 0xFF0000u);
    // Only once.
    pixels_[300 * W + 300] = 0x0000FF;
    Present(RECT{5, 5, 20, 20});
    EXPECT_EQ(WindowPixel(300, 300), 0x00FF00u);
    // A dirty rectangle outside the screen is cut to it, not trusted.
    Present(RECT{-100, -100, 100000, 3});
    // This one lies wholly right of and below the 640 by 480 screen, so nothing is left after the
    // cut. The one before it is cut to the top three rows.
    Present(RECT{700, 500, 800, 600});
    EXPECT_EQ(WindowPixel(0, 0), Colour(0, 0));
}

TEST_F(SdlBackendTest, ResizeLetterboxesAndMapsTheMouseBack)
{
    std::string error;
    ASSERT_TRUE(backend_.open(1, &error)) << error;
    Present(RECT{0, 0, W, H});
    SDL_SetWindowSize(backend_.window(), 1500, 1000);
    EXPECT_TRUE(Drain().empty());
    Present(RECT{0, 0, 1, 1});  // the whole screen again, as the platform presents it
    const sdl::Placement& p = backend_.placement();
    // 1500 / 640 and 1000 / 480 both round down to 2, so the picture is 1280 by 960. The 220
    // columns and 40 rows left over are halved into borders of 110 and 20.
    EXPECT_EQ(p.scale, 2);
    EXPECT_EQ(p.x, 110);
    EXPECT_EQ(p.y, 20);
    EXPECT_EQ(WindowPixel(109, 500), 0u);  // black border
    EXPECT_EQ(WindowPixel(500, 19), 0u);
    // The picture's last column is 110 + 1280 - 1 = 1389, so 1390 is the first column of the right
    // border.
    EXPECT_EQ(WindowPixel(1390, 500), 0u);
    EXPECT_EQ(WindowPixel(110, 20), Colour(0, 0));
    EXPECT_EQ(WindowPixel(110 + 2 * 639 + 1, 20 + 2 * 479 + 1), Colour(639, 479));

    const Uint32 id = SDL_GetWindowID(backend_.window());
    // Motion and button events are different members of the SDL_Event union, so the coordinates
    // must go into the one that matches the type.
    auto mouse = [id](Uint32 type, int x, int y, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = id;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    // Window point (311, 120) less the border is (201, 100), and halved, rounding down, it is
    // (100, 50).
    mouse(SDL_MOUSEBUTTONDOWN, 110 + 2 * 100 + 1, 20 + 2 * 50, SDL_BUTTON_LEFT);
    mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_LEFT);                 // in the border: the corner
    // (1499 - 110) / 2 = 694 and (999 - 20) / 2 = 489 lie past the picture, so they are held to
    // 639 and 479.
    mouse(SDL_MOUSEBUTTONDOWN, 1499, 999, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, -40, 3000, SDL_BUTTON_RIGHT);            // captured, outside the window
    mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_MIDDLE);          // no use
    mouse(SDL_MOUSEMOTION, 200, 200, 0);
    mouse(SDL_MOUSEMOTION, 110 + 2 * 320, 20 + 2 * 240, 0);           // only the last move counts
    const auto ev = Drain();
    // Seven events went in: the middle button is dropped and the two moves become one.
    ASSERT_EQ(ev.size(), 5u);
    const InputEvent::Type types[] = {InputEvent::LButtonDown, InputEvent::LButtonUp, InputEvent::RButtonDown,
                                      InputEvent::RButtonUp, InputEvent::MouseMove};
    const int xs[] = {100, 0, 639, 0, 320}, ys[] = {50, 0, 479, 479, 240};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ev[i].type, types[i]) << i;
        EXPECT_EQ(ev[i].x, xs[i]) << i;
        EXPECT_EQ(ev[i].y, ys[i]) << i;
    }
}

TEST_F(SdlBackendTest, WindowCannotShrinkBelowTheScreen)
{
    std::string error;
    ASSERT_TRUE(backend_.open(1, &error)) << error;
    Present(RECT{0, 0, W, H});
    SDL_SetWindowSize(backend_.window(), 300, 200);
    Drain();
    int w = 0, h = 0;
    SDL_GetWindowSize(backend_.window(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // Held at 640 by 480, the window fits the picture exactly at scale 1, with no border.
    EXPECT_EQ(backend_.placement(), (sdl::Placement{1, 0, 0, 640, 480}));
}

TEST_F(SdlBackendTest, KeysTextLeavingAndCloseBecomeInputEvents)
{
    std::string error;
    ASSERT_TRUE(backend_.open(1, &error)) << error;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    // The event is a union, so it is cleared before another member is filled. Reusing it is fine
    // because SDL_PushEvent copies it.
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    // SDL gives text as UTF-8. The two bytes after the 7 are one character, U+00E9, and must
    // arrive as the single code 0xE9.
    std::strcpy(e.text.text, "7\xC3\xA9");
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(backend_.window());
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    const auto ev = Drain();
    // Four SDL events make six: Return gives a KeyDown and its Char 13, and the text gives one
    // Char for each character.
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].type, InputEvent::KeyDown);
    EXPECT_EQ(ev[0].key, 0x0Du);
    EXPECT_EQ(ev[1].type, InputEvent::Char);
    EXPECT_EQ(ev[1].key, 13u);
    EXPECT_EQ(ev[2].key, unsigned('7'));
    EXPECT_EQ(ev[3].key, 0xE9u);
    EXPECT_EQ(ev[4].type, InputEvent::PointerLeft);
    EXPECT_EQ(ev[5].type, InputEvent::Quit);
}

TEST_F(SdlBackendTest, PastDeadlineIsAPoll)
{
    std::string error;
    ASSERT_TRUE(backend_.open(1, &error)) << error;
    Drain();
    InputEvent ev;
    EXPECT_FALSE(backend_.next_event(ev, 0));
    // Deadlines are points on the now_ms clock, not durations, so the present moment has already
    // passed.
    EXPECT_FALSE(backend_.next_event(ev, backend_.now_ms()));
    // Something that arrives before the deadline is taken at once.
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    ASSERT_TRUE(backend_.next_event(ev, kForever));
    EXPECT_EQ(ev.type, InputEvent::Quit);
}

TEST_F(SdlBackendTest, WithoutAWindowWaitingForeverEnds)
{
    InputEvent ev;
    // With no window no input could come, and a wait without end would hang the program, so it is
    // answered with Quit. A wait with a deadline still just returns false, as the last check
    // shows.
    ASSERT_TRUE(backend_.next_event(ev, kForever));
    EXPECT_EQ(ev.type, InputEvent::Quit);
    std::string error;
    ASSERT_TRUE(backend_.open(1, &error)) << error;
    backend_.close();
    ASSERT_TRUE(backend_.next_event(ev, kForever));
    EXPECT_EQ(ev.type, InputEvent::Quit);
    EXPECT_FALSE(backend_.next_event(ev, 0));
}

TEST_F(SdlBackendTest, AudioStartsAtTheBeepAndStopsAfterIt)
{
    std::string error;
    ASSERT_TRUE(backend_.open(1, &error)) << error;
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    backend_.beep(0);
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
    backend_.beep(0);
    // Waiting for nothing lets the tone play out; then the device goes.
    InputEvent ev;
    // The device is closed from within next_event, so the loop has to keep calling it. Each wait
    // lasts up to 100 ms, so the loop gives up after about ten seconds.
    for (int i = 0; i < 100 && SDL_WasInit(SDL_INIT_AUDIO); ++i)
        ASSERT_FALSE(backend_.next_event(ev, backend_.now_ms() + 100));
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    backend_.beep(0);
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
}

TEST_F(SdlBackendTest, WithoutASoundCardTheBeepIsSilentAndSaysNothing)
{
    // The sound library on a card that is not there.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "no-such-card", 1);
    std::string error;
    ASSERT_TRUE(backend_.open(1, &error)) << error;
    // The ALSA library writes its own complaints to stderr, so that is where noise would show.
    testing::internal::CaptureStderr();
    backend_.beep(0);
    backend_.beep(0);
    const std::string said = testing::internal::GetCapturedStderr();
    // SetUp doesn't touch this variable, so it would stay set for later tests.
    unsetenv("ALSA_CARD");
    EXPECT_EQ(said, "");
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "no sound, and no audio left running";
}

TEST(BoxEcho, WritesTheBoxAndLeavesItToThePlatform)
{
    BoxEcho echo;
    testing::internal::CaptureStderr();
    // The 0 stands for no answer given. The line written is the caption, a colon and the text; the
    // icon style leaves no trace in it.
    EXPECT_EQ(echo.answer_box(0, "Quorvel Calc will not run (again)...", "QUORVEL KT CALC", MB_ICONEXCLAMATION), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "QUORVEL KT CALC: Quorvel Calc will not run (again)...\n");
}

}  // namespace
}  // namespace qkt
