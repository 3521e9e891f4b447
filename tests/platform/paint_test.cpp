// Invalid regions, WM_PAINT and the non-client area.
#include "platform/platform_fixture.h"

namespace qkt::test {
namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Answers WM_PAINT for every window of a test and notes which window painted and which area. The
// list keeps growing, so tests drain and clear it after making their windows, and its order is the
// order of painting.
class PlatformPaintTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        handler = [this](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
            // False hands the message on to DefWindowProc; Record has already logged it by then.
            if (m != WM_PAINT) return false;
            PAINTSTRUCT ps;
            // BeginPaint validates the window. Without it the area would stay invalid and the
            // paint would still be due.
            BeginPaint(h, &ps);
            painted.push_back({h, ps.rcPaint});
            EndPaint(h, &ps);
            *r = 0;
            return true;
        };
    }
    struct Paint {
        HWND hwnd;
        RECT area;
    };
    std::vector<Paint> painted;
    // The client area of w, size by size, in black.
    static void FillBlack(HWND w, int size)
    {
        // Drawing through GetDC reaches the screen without a WM_PAINT, so it adds nothing to
        // painted.
        const HDC dc = GetDC(w);
        const RECT all{0, 0, size, size};
        FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
        ReleaseDC(w, dc);
    }
};

TEST_F(PlatformPaintTest, InvalidRectanglesCoalesceIntoOnePaint)
{
    const HWND w = Make(WS_VISIBLE, 0, 0, 100, 100);
    Drain();
    painted.clear();
    // The expected area is the box around both: left and top from a (10, 10), right and bottom
    // from b (60, 45).
    const RECT a{10, 10, 20, 20}, b{50, 40, 60, 45};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    Drain();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(SameRect(painted[0].area, RECT{10, 10, 60, 45}));
    // Outside the client area counts for nothing.
    const RECT outside{200, 200, 300, 300};
    InvalidateRect(w, &outside, FALSE);
    Drain();
    // The list was not cleared in between, so a further paint would make this 2.
    EXPECT_EQ(painted.size(), 1u);
}

TEST_F(PlatformPaintTest, ParentPaintsBeforeTheChildrenItCovers)
{
    const HWND parent = Make(WS_VISIBLE, 0, 0, 100, 100);
    const HWND left = Make(WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, parent, 1);
    const HWND right = Make(WS_CHILD | WS_VISIBLE, 60, 0, 40, 40, parent, 2);
    Drain();
    painted.clear();
    // The area spans x 50..70. The left child ends at 40 and is missed; the right one starts at
    // 60, so screen columns 60..70 become 0..10 in its own coordinates.
    const RECT area{50, 10, 70, 20};
    InvalidateRect(parent, &area, FALSE);
    Drain();
    // Only the child under the area repaints, in its own coordinates.
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].hwnd, parent);
    EXPECT_EQ(painted[1].hwnd, right);
    EXPECT_TRUE(SameRect(painted[1].area, RECT{0, 10, 10, 20}));
    (void)left;
}

TEST_F(PlatformPaintTest, EraseFillsWithTheClassBrushAndUpdateWindowPaintsAtOnce)
{
    const HWND w = Make(WS_VISIBLE, 10, 10, 30, 30);
    Drain();
    // Black first, so that white further down can only come from the erase: the paint handler
    // itself draws nothing.
    FillBlack(w, 30);
    EXPECT_EQ(ScreenPixel(15, 15), 0x000000u);
    painted.clear();
    InvalidateRect(w, nullptr, TRUE);
    // There is no Drain here: UpdateWindow has to deliver the paint before it returns.
    UpdateWindow(w);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(Of(WM_ERASEBKGND).size(), 2u) << "once when shown, once now";
    EXPECT_EQ(ScreenPixel(15, 15), 0xFFFFFFu);
    UpdateWindow(w);
    EXPECT_EQ(painted.size(), 1u) << "nothing invalid any more";
}

TEST_F(PlatformPaintTest, AWindowThatHadNoSizeDrawsOnceItHasOne)
{
    // With no area at creation there is nothing to draw on; the test is whether drawing works
    // after the window grows. The pixel read at (15, 15) is client pixel (5, 5).
    const HWND w = Make(WS_VISIBLE, 10, 10, 0, 0);
    MoveWindow(w, 10, 10, 30, 30, TRUE);
    Drain();
    FillBlack(w, 30);
    EXPECT_EQ(ScreenPixel(15, 15), 0x000000u);
}

TEST_F(PlatformPaintTest, ShowingInvalidatesAndHidingRepaintsTheParent)
{
    const HWND parent = Make(WS_VISIBLE, 0, 0, 100, 100);
    const HWND child = Make(WS_CHILD, 10, 10, 20, 20, parent, 1);
    Drain();
    painted.clear();
    // The child was made hidden, so this is its first paint, and the parent does not paint again
    // for it.
    ShowWindow(child, SW_SHOWNA);
    Drain();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].hwnd, child);
    ShowWindow(child, SW_HIDE);
    Drain();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[1].hwnd, parent);
    // The area the child covered, from 10 to 10 + 20, in the parent's coordinates.
    EXPECT_TRUE(SameRect(painted[1].area, RECT{10, 10, 30, 30}));
}

TEST_F(PlatformPaintTest, ProcedureThatDoesNotValidateIsNotAskedAgain)
{
    const HWND w = Make(WS_VISIBLE, 0, 0, 10, 10);
    // Replaces the handler of SetUp with one that claims WM_PAINT but never calls BeginPaint. If
    // the message came again for the area still invalid, Drain would never find the queue empty
    // and the test would hang.
    handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        *r = 0;
        return m == WM_PAINT;
    };
    Drain();
    EXPECT_EQ(Of(WM_PAINT).size(), 1u);
    (void)w;
}

TEST_F(PlatformPaintTest, CaptionedWindowHasItsClientBelowTheCaption)
{
    const HWND w = Make(WS_CAPTION | WS_VISIBLE, 100, 50, 202, 370);
    Drain();
    const HDC dc = GetDC(w);
    // Far larger than the client area on purpose: only clipping keeps the frame, caption and
    // desktop pixels below from being painted over.
    const RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, CreateSolidBrush(RGB(0x12, 0x34, 0x56)));
    ReleaseDC(w, dc);
    EXPECT_EQ(ScreenPixel(101, 70), 0x123456u) << "client origin";
    // The window ends before (302, 420); one frame pixel on each side leaves (300, 418) as the
    // last one inside.
    EXPECT_EQ(ScreenPixel(300, 418), 0x123456u) << "last client pixel";
    EXPECT_EQ(ScreenPixel(100, 70), 0x000000u) << "frame";
    EXPECT_EQ(ScreenPixel(150, 60), 0x000080u) << "caption bar";
    EXPECT_EQ(ScreenPixel(99, 70), 0x008080u) << "desktop";
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_TRUE(SameRect(r, RECT{100, 50, 302, 420}));
}

}  // namespace
}  // namespace qkt::test
