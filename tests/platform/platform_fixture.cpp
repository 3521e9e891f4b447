/*
 * Runs each test against a platform started on the fake back-end and gathers what its windows
 * receive. The window procedure is static, so it finds the running test through current, logs the
 * message, offers it to the test's handler and otherwise leaves it to DefWindowProc. A test makes
 * windows, causes input, calls Drain to have it dispatched, and then reads the log or the composed
 * screen.
 */
#include "platform/screen_views.h"
#include "platform/platform_fixture.h"

namespace qkt::test {

PlatformTest* PlatformTest::current = nullptr;

LRESULT PlatformTest::Record(HWND h, UINT m, WPARAM w, LPARAM l)
{
    PlatformTest* t = current;
    if (!t) return DefWindowProc(h, m, w, l);
    t->log.push_back(Got{h, m, w, l});
    LRESULT result = 0;
    if (t->handler && t->handler(h, m, w, l, &result)) return result;
    return DefWindowProc(h, m, w, l);
}

void PlatformTest::SetUp()
{
    current = this;
    backend.Start();
    WNDCLASS wc{};
    wc.lpfnWndProc = Record;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "Recorder";
    ASSERT_NE(RegisterClass(&wc), 0);
}

void PlatformTest::TearDown()
{
    // current is still set here, so messages sent while the platform stops are recorded and reach
    // the handler.
    platform_stop();
    current = nullptr;
}

HWND PlatformTest::Make(DWORD style, int x, int y, int w, int h, HWND parent, int id)
{
    return CreateWindow("Recorder", "", style, x, y, w, h, parent, static_cast<HMENU>(id), 1, nullptr);
}

std::vector<Got> PlatformTest::Of(UINT message) const
{
    std::vector<Got> out;
    for (const Got& g : log)
        if (g.message == message) out.push_back(g);
    return out;
}

bool PlatformTest::PumpOne(MSG* out)
{
    MSG msg{};
    const BOOL more = GetMessage(&msg, 0, 0, 0);
    if (out) *out = msg;
    // The WM_QUIT message is handed out through out but not dispatched.
    if (!more) return false;
    DispatchMessage(&msg);
    return true;
}

void PlatformTest::Drain()
{
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

std::uint32_t PlatformTest::ScreenPixel(int x, int y) const
{
    int w = 0, h = 0;
    const std::uint32_t* screen = platform_compose_screen(&w, &h);
    // Rows lie one after another, w pixels each. Nothing checks the range, so x and y must lie on
    // the screen.
    return screen[y * w + x];
}

int PlatformTest::CountOnScreen(const RECT& r, std::uint32_t pixel) const
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += ScreenPixel(x, y) == pixel;
    return n;
}

std::vector<HWND> PlatformTest::TopLevels() const
{
    HWND tops[16];
    // Room for 16 windows at most.
    const int n = platform_top_level_windows(tops, 16);
    return std::vector<HWND>(tops, tops + n);
}

WNDPROC PlatformTest::RegisterButtonCopy(const char* name, WNDPROC proc)
{
    WNDCLASS wc{};
    EXPECT_TRUE(GetClassInfo(0, "button", &wc));
    // Kept before the next line overwrites it, so that proc can pass messages on to it.
    const WNDPROC system = wc.lpfnWndProc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    EXPECT_NE(RegisterClass(&wc), 0);
    return system;
}

}  // namespace qkt::test
