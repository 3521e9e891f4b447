// Global memory, message boxes and beeps, and a clean restart.
#include <cstring>

#include "platform/screen_views.h"
#include "platform/platform_fixture.h"

namespace qkt::test {
namespace {

// Exercises handle-based global memory, string loading and a full stop and restart of the
// platform. A memory handle outlives resizing but not freeing, and its bytes are reached through a
// lock. The restart test leaves live state behind, stops, starts on the same backend, and then
// probes the old handles and the pump for anything that survived.
TEST_F(PlatformTest, GlobalBlocksKeepTheirBytesAcrossReAlloc)
{
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DISCARDABLE, 16);
    ASSERT_NE(h, 0u);
    EXPECT_LE(h, 0xFFFFu) << "fits the low word of an lParam";
    EXPECT_EQ(GlobalSize(h), 16u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0);
    std::memcpy(p, "0123456789abcdef", 16);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalReAlloc(h, 40, GMEM_ZEROINIT), h);
    // Growing keeps the handle but may move the bytes, so the pointer is fetched again instead of
    // reusing p.
    p = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(p, "0123456789abcdef", 16), 0);
    for (int i = 16; i < 40; ++i) EXPECT_EQ(p[i], 0);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalReAlloc(h, 4, 0), h);
    EXPECT_EQ(GlobalSize(h), 4u);
    EXPECT_EQ(GlobalFree(h), 0u);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalReAlloc(h, 8, 0), 0u);
    // The freed slot comes back zeroed, under a new handle.
    const HGLOBAL again = GlobalAlloc(GMEM_FIXED, 16);
    EXPECT_NE(again, h);
    p = static_cast<unsigned char*>(GlobalLock(again));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0);
    // The shift is done in size_t because an int 1 shifted by 40 would be undefined.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, std::size_t{1} << 40), 0u) << "too big fails";
}

TEST_F(PlatformTest, LoadStringCopiesWhatFitsWithItsNul)
{
    char buffer[8];
    // Seven characters and the NUL fill the 8 bytes; the result leaves the NUL out.
    EXPECT_EQ(LoadString(1, 1001, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "QKT Cal");
    EXPECT_EQ(LoadString(1, 1000, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "QKTCALC");
    EXPECT_EQ(LoadString(1, 999999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    // With size 0 there is no room even for the NUL.
    EXPECT_EQ(LoadString(1, 1000, buffer, 0), 0);
}

TEST_F(PlatformTest, StopThenStartBeginsFromNothing)
{
    const HWND w = Make(WS_VISIBLE, 0, 0, 10, 10);
    SetTimer(w, 1, 10, nullptr);
    PostMessage(w, WM_USER, 0, 0);
    PostQuitMessage(0);
    const HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 8);
    const HBITMAP bmp = CreateCompatibleBitmap(0, 4, 4);
    const HDC dc = GetDC(w);
    SetFocus(w);
    bool taskRan = false;
    platform_post_task([&] { taskRan = true; });
    platform_stop();
    EXPECT_EQ(platform_backend(), nullptr);
    EXPECT_EQ(platform_automation(), nullptr);
    backend.Start();
    log.clear();
    EXPECT_EQ(platform_backend(), &backend);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(GlobalSize(mem), 0u);
    BITMAP info;
    EXPECT_EQ(GetObject(bmp, sizeof info, &info), 0);
    // SetBkMode returns the previous mode, which is nonzero for a live DC, so 0 means the handle
    // is dead.
    EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
    EXPECT_EQ(GetFocus(), 0u);
    HWND tops[2];
    EXPECT_EQ(platform_top_level_windows(tops, 2), 0);
    // The class is gone too: it can be registered again.
    WNDCLASS wc{};
    EXPECT_FALSE(GetClassInfo(0, "Recorder", &wc));
    EXPECT_TRUE(GetClassInfo(0, "button", &wc));
    wc = WNDCLASS{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Recorder";
    EXPECT_NE(RegisterClass(&wc), 0);
    // No message, quit or timer is left over: the pump waits for ever.
    backend.clock = 1000;
    // The old timer had a period of 10, so at 1000 a survivor would be due at once.
    EXPECT_FALSE(PumpOne());
    EXPECT_TRUE(backend.waitedForever);
    EXPECT_TRUE(log.empty());
    // Read after the pump has run, since a task left in the queue would have had its chance there.
    EXPECT_FALSE(taskRan);
}

}  // namespace
}  // namespace qkt::test
