// The built-in button: owner-drawn requests, the click, subclassing.
#include <algorithm>

#include "platform/platform_fixture.h"

namespace qkt::test {
namespace {

// Drives the built-in button with mouse input from the backend and checks what reaches its parent.
// The parent's handler copies each WM_DRAWITEM into draws, while the fixture's Of() gives the
// messages of one kind, here WM_COMMAND. Tests queue their input, call Drain and only then look at
// the results. Button() places its window at 10,10 with 22 x 16 pixels, so points from 10,10 to
// 31,25 hit it.
struct Draw {
    UINT action, state, id;
    HWND item;
};

class PlatformButtonTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        handler = [this](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
            if (m == WM_DRAWITEM) {
                const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
                // The fields are copied because the structure behind lParam holds only while the
                // message is being handled.
                draws.push_back({d->itemAction, d->itemState, d->CtlID, d->hwndItem});
                *r = TRUE;
                return true;
            }
            return false;
        };
        parent = Make(WS_VISIBLE, 0, 0, 100, 100);
    }
    HWND Button(const char* cls)
    {
        return CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 22, 16, parent,
                            static_cast<HMENU>(3016), 1, nullptr);
    }
    std::vector<Draw> draws;
    HWND parent = 0;
};

TEST_F(PlatformButtonTest, ClickDrawsPressedAndReleasedThenReportsTheCommand)
{
    const HWND b = Button("button");
    Drain();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].action, ODA_DRAWENTIRE);
    EXPECT_EQ(draws[0].id, 3016u);
    EXPECT_EQ(draws[0].item, b);
    // The first paint is dropped, so the count below covers the click alone.
    draws.clear();
    backend.Input(InputEvent::LButtonDown, 15, 15);
    // Released at another point than it was pressed, but still inside the button, which is enough
    // for a click.
    backend.Input(InputEvent::LButtonUp, 20, 20);
    Drain();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].action, ODA_SELECT);
    EXPECT_TRUE(draws[0].state & ODS_SELECTED);
    EXPECT_EQ(draws[1].action, ODA_SELECT);
    EXPECT_FALSE(draws[1].state & ODS_SELECTED);
    const std::vector<Got> commands = Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 3016u);
    // The low word names the button and the high word is the notification code, 0 for BN_CLICKED.
    EXPECT_EQ(commands[0].lParam, MAKELPARAM(static_cast<WORD>(b), 0));
    EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(PlatformButtonTest, SelectionFollowsThePointerAndReleaseOutsideIsNoClick)
{
    Button("button");
    Drain();
    draws.clear();
    backend.Input(InputEvent::LButtonDown, 15, 15);
    backend.Input(InputEvent::MouseMove, 60, 60);
    backend.Input(InputEvent::MouseMove, 61, 60);
    backend.Input(InputEvent::MouseMove, 12, 12);
    backend.Input(InputEvent::MouseMove, 60, 60);
    backend.Input(InputEvent::LButtonUp, 60, 60);
    Drain();
    std::vector<bool> selected;
    for (const Draw& d : draws) selected.push_back((d.state & ODS_SELECTED) != 0);
    // Only a change of state is drawn: the press selects, 60,60 clears, 61,60 changes nothing,
    // 12,12 selects again and the next 60,60 clears. The release outside finds the button already
    // cleared, which leaves four entries.
    EXPECT_EQ(selected, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(Of(WM_COMMAND).empty());
}

TEST_F(PlatformButtonTest, APressTakesTheFocusToAPushButtonButNotToAnOwnerDrawnOne)
{
    const HWND push = CreateWindow("button", "Ok", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 40, 40, 20, parent,
                                   static_cast<HMENU>(1), 1, nullptr);
    Button("button");
    const HWND other = Make(WS_CHILD | WS_VISIBLE, 60, 60, 30, 30, parent, 2);
    // The focus starts on a third window, so a move to either button would be seen.
    SetFocus(other);
    Drain();
    backend.Input(InputEvent::LButtonDown, 15, 15);
    backend.Input(InputEvent::LButtonUp, 15, 15);
    Drain();
    EXPECT_EQ(GetFocus(), other) << "the owner decides where the focus of its keys goes";
    backend.Input(InputEvent::LButtonDown, 20, 50);
    Drain();
    EXPECT_EQ(GetFocus(), push) << "already while it is held";
    backend.Input(InputEvent::LButtonUp, 20, 50);
    Drain();
    // One command from each button: the owner-drawn one reports its click although it did not take
    // the focus.
    EXPECT_EQ(Of(WM_COMMAND).size(), 2u);
}

LRESULT Subclass(HWND h, UINT m, WPARAM w, LPARAM l);
// Both are globals because a window procedure is a plain function and cannot capture anything.
// systemButton must be set before a window of the copied class exists, since Subclass passes every
// message on to it.
WNDPROC systemButton;
std::vector<UINT> subclassed;
LRESULT Subclass(HWND h, UINT m, WPARAM w, LPARAM l)
{
    subclassed.push_back(m);
    return CallWindowProc(systemButton, h, m, w, l);
}

TEST_F(PlatformButtonTest, CopyOfTheClassWithItsOwnProcedureStillClicks)
{
    systemButton = RegisterButtonCopy("Mybutton", Subclass);
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(0, "Mybutton", &wc));
    EXPECT_EQ(RegisterClass(&wc), 0) << "a name is registered once";
    subclassed.clear();
    const HWND b = Button("Mybutton");
    EXPECT_EQ(GetWindowProc(b), Subclass);
    backend.Input(InputEvent::LButtonDown, 15, 15);
    backend.Input(InputEvent::LButtonUp, 15, 15);
    Drain();
    EXPECT_EQ(std::count(subclassed.begin(), subclassed.end(), WM_LBUTTONDOWN), 1);
    EXPECT_EQ(Of(WM_COMMAND).size(), 1u);
    // A double click is a second press.
    backend.Input(InputEvent::LButtonDown, 15, 15);
    backend.Input(InputEvent::LButtonUp, 15, 15);
    Drain();
    // The second press arrives as WM_LBUTTONDBLCLK, so a button that acted on WM_LBUTTONDOWN alone
    // would lose this click.
    EXPECT_EQ(std::count(subclassed.begin(), subclassed.end(), WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(Of(WM_COMMAND).size(), 2u);
}

}  // namespace
}  // namespace qkt::test
