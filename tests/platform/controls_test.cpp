// The standard controls of dialogs: the edit field and the list box with
// the keyboard and the mouse, the dialog manager's keys in a modal dialog,
// global atoms.
#include <cstring>
#include <string>

#include "platform/platform_fixture.h"

namespace qkt::test {
namespace {

// Exercises the edit field, the list box, the dialog manager's keyboard handling and the global
// atom table. The backend's calls queue input as a user would cause it; Drain, or the dialog's own
// modal loop, delivers it to the windows, so results are read after that. Control state is fetched
// with messages, and notifications come from the commands recorded for the parent. The dialog test
// shares s_run between its queued tasks and the dialog procedure, and resets it first.
constexpr std::uint32_t kAlt = 1u << 29;
constexpr unsigned VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20;
constexpr unsigned VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;

// The parent lies at the screen's origin and has neither caption nor border in its style, so a
// child's place in it is also its place on the screen. The click coordinates in the tests depend
// on that.
class PlatformControlsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        parent = Make(WS_VISIBLE, 0, 0, 400, 300);
    }
    HWND Edit(DWORD style, int width)
    {
        const HWND h = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, width, 20, parent,
                                    static_cast<HMENU>(401), 1, nullptr);
        // Typed keys name no window and go to the one with the focus, so without this the field
        // would get none of them.
        SetFocus(h);
        return h;
    }
    static std::string Text(HWND h)
    {
        char buffer[256];
        GetWindowText(h, buffer, sizeof buffer);
        return buffer;
    }
    // EM_GETSEL packs the start into the low word and the end into the high word. Equal numbers
    // mean a bare caret: {1, 1} is a caret after the first character.
    static std::pair<int, int> Selection(HWND h)
    {
        const auto sel = static_cast<std::uintptr_t>(SendMessage(h, EM_GETSEL, 0, 0));
        return {LOWORD(sel), HIWORD(sel)};
    }
    void Shifted(unsigned vk)
    {
        backend.Input(InputEvent::KeyDown, 0, 0, static_cast<unsigned>(VK_SHIFT));
        backend.Key(vk);
        // The two top bits of a key message's lParam say that the key was down before and is now
        // being released.
        backend.Input(InputEvent::KeyUp, 0, 0, static_cast<unsigned>(VK_SHIFT), 0xC0000000u);
    }
    // The notifications the parent got from a control: codes in order.
    std::vector<int> Notifications(HWND control) const
    {
        std::vector<int> codes;
        // The control's handle is the low word of lParam and the code its high word, so one
        // comparison drops the commands of other controls.
        for (const Got& g : Of(WM_COMMAND))
            if (LOWORD(static_cast<std::uintptr_t>(g.lParam)) == control) codes.push_back(HIWORD(static_cast<std::uintptr_t>(g.lParam)));
        return codes;
    }
    HWND parent = 0;
};

TEST_F(PlatformControlsTest, EditFieldTypingAndEditingKeys)
{
    const HWND e = Edit(ES_AUTOHSCROLL, 200);
    SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("hello"));
    EXPECT_EQ(Selection(e), std::make_pair(0, 5)) << "a text set from outside is selected whole";
    // Each step starts from the text and caret the one before it left, so their order matters.
    // Step 2 puts the caret at 1 in "xyz"; Backspace in step 3 therefore removes the x and leaves
    // "yz" with the caret at 0.
    const struct {
        std::function<void()> keys;
        const char* text;
        std::pair<int, int> selection;
    } steps[] = {
        {[&] { backend.Type('x'); }, "x", {1, 1}},  // typing replaces the selection
        {[&] { for (char c : std::string("yz")) backend.Type(c); }, "xyz", {3, 3}},
        {[&] { backend.Key(VK_LEFT); backend.Key(VK_LEFT); }, "xyz", {1, 1}},
        {[&] { backend.Key(VK_BACK); }, "yz", {0, 0}},
        {[&] { backend.Key(VK_BACK); }, "yz", {0, 0}},  // nothing before the caret
        {[&] { backend.Key(VK_END); Shifted(VK_LEFT); }, "yz", {1, 2}},
        {[&] { backend.Type('Q'); }, "yQ", {2, 2}},
        {[&] { Shifted(VK_HOME); }, "yQ", {0, 2}},
        {[&] { backend.Key(VK_RIGHT); }, "yQ", {2, 2}},  // a selection collapses to its end
        {[&] { backend.Key(VK_DELETE); }, "yQ", {2, 2}},  // nothing after the caret
        {[&] { backend.Key(VK_HOME); backend.Key(VK_DELETE); }, "Q", {0, 0}},
        {[&] { backend.Type('\x01'); backend.Type('\t'); }, "Q", {0, 0}},  // control characters are not text
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].keys();
        // The keys are only queued until here; reading the field earlier would show the state of
        // the previous step.
        Drain();
        EXPECT_EQ(Text(e), steps[i].text) << "step " << i;
        EXPECT_EQ(Selection(e), steps[i].selection) << "step " << i;
    }
    // The text is "Q" by now, so an end of 65535 is cut back to 1.
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    EXPECT_EQ(Selection(e), std::make_pair(0, 1)) << "an end past the text is its end";
}

TEST_F(PlatformControlsTest, EditFieldScrollsOnlyWithAutoHScroll)
{
    const HWND fixed = Edit(0, 40);
    // Thirty capital Ws are far wider than 40 pixels. How many fit depends on the font, so the
    // checks below only demand more than none and fewer than 30.
    for (int i = 0; i < 30; ++i) backend.Type('W');
    Drain();
    EXPECT_GT(Text(fixed).size(), 0u);
    EXPECT_LT(Text(fixed).size(), 30u) << "no more than the field shows";
    EXPECT_FALSE(backend.beeps.empty()) << "the refused characters beep";

    // The same width as the fixed field, so the style alone makes the difference.
    const HWND scrolling = Edit(ES_AUTOHSCROLL, 40);
    for (int i = 0; i < 30; ++i) backend.Type('W');
    Drain();
    EXPECT_EQ(Text(scrolling), std::string(30, 'W'));
    // Scrolled to keep the caret at the end in view: a click at the field's
    // left edge lands far into the text; after Home, at its start.
    backend.Click(12, 20);
    Drain();
    EXPECT_GT(Selection(scrolling).first, 10);
    backend.Key(VK_HOME);
    // The field spans 10 to 30 vertically, so 26 still hits it while lying six pixels away from
    // the earlier click.
    backend.Click(12, 26);  // not a double click
    Drain();
    EXPECT_EQ(Selection(scrolling), std::make_pair(0, 0));
}

TEST_F(PlatformControlsTest, ListBoxSortsSelectsAndNotifies)
{
    const HWND l = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 10, 10,
                                100, 62, parent, static_cast<HMENU>(404), 1, nullptr);
    for (const char* s : {"b", "[z]", "A", "[..]", "c", "[a]"}) SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    std::vector<std::string> items;
    for (int i = 0; i < SendMessage(l, LB_GETCOUNT, 0, 0); ++i) {
        char item[16];
        SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        items.push_back(item);
    }
    // Letters sort without regard to case and bracketed names come last. A plain byte comparison
    // would put "[" between "A" and "b", and the three bracketed names with it.
    EXPECT_EQ(items, (std::vector<std::string>{"A", "b", "c", "[..]", "[a]", "[z]"}));
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), LB_ERR);

    SetFocus(l);
    // With nothing selected, the first Down picks row 0. Typing a letter jumps to the item that
    // starts with it: "c" is at index 2 of the sorted list.
    const struct {
        std::function<void()> keys;
        LRESULT selected;
    } steps[] = {
        {[&] { backend.Key(VK_DOWN); }, 0}, {[&] { backend.Key(VK_DOWN); }, 1}, {[&] { backend.Key(VK_END); }, 5},
        {[&] { backend.Key(VK_UP); }, 4},   {[&] { backend.Key(VK_HOME); }, 0}, {[&] { backend.Type('c'); }, 2},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].keys();
        Drain();
        EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), steps[i].selected) << "step " << i;
    }
    // Every step above lands on another row than the one before, so six steps give exactly six
    // notifications.
    EXPECT_EQ(Notifications(l), std::vector<int>(6, LBN_SELCHANGE));
    backend.Key(VK_HOME);
    Drain();
    EXPECT_EQ(Notifications(l).size(), 7u);
    backend.Key(VK_UP);  // at the top already: no change, no notification
    Drain();
    SendMessage(l, LB_SETCURSEL, 3, 0);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(Notifications(l).size(), 7u) << "LB_SETCURSEL tells nobody";

    // The mouse: a click on the second row selects it, a double click tells it.
    SIZE cell{0, 0};
    const HDC dc = GetDC(l);
    GetTextExtentPoint(dc, "X", 1, &cell);
    ReleaseDC(l, dc);
    // The rows begin at 11, below the one-pixel border, and are one text line high. With a line of
    // 14 the middle of the second row is 11 + 14 + 7 = 32.
    const int rowY = 11 + cell.cy + cell.cy / 2;
    backend.Click(30, rowY);
    Drain();
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 1);
    // A second click on the same point makes the double click. Its code is looked for at the end
    // of the list because the first click has already reported a selection change.
    backend.Click(30, rowY);
    Drain();
    EXPECT_EQ(Notifications(l).back(), LBN_DBLCLK);
    SendMessage(l, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(l, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(PlatformControlsTest, ListBoxScrollBar)
{
    // Without LBS_SORT the numbers keep the order they were added in; sorted as text, "10" would
    // come before "2".
    const HWND l = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 10, 10, 100, 62, parent,
                                static_cast<HMENU>(404), 1, nullptr);
    for (int i = 0; i < 30; ++i) SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 0);
    // The list's inside starts at 11 and is 98 wide once both borders are taken off 100, so x =
    // 101 is 8 pixels in from its right edge, on the bar.
    const int barX = 11 + 98 - 8;
    backend.Click(barX, 11 + 60 - 4);  // the down arrow
    Drain();
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 1);
    backend.Click(barX, 11 + 2);  // the up arrow
    // The first click brings the top index from 1 back to 0, and this one has to leave it there.
    backend.Click(barX, 11 + 2);
    Drain();
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 0) << "not above the first item";
    backend.Click(barX, 11 + 38);  // the track below the thumb: a page
    Drain();
    // The size of a page depends on the row height, so it is only required to be more than the
    // single row an arrow moves.
    const LRESULT page = SendMessage(l, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(page, 1);
    SendMessage(l, LB_SETCURSEL, 29, 0);
    EXPECT_GT(SendMessage(l, LB_GETTOPINDEX, 0, 0), page) << "the selection is scrolled into view";
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 29);
}

// ---- The dialog manager -------------------------------------------------

struct DialogRun {
    std::vector<int> focus;     // the focus control's id at each probe
    std::vector<int> commands;  // WM_COMMAND ids
    bool okDefault = false, cancelDefault = false;
};
// Global because the queued tasks capture nothing and the dialog procedure has a fixed signature;
// neither could reach a local of the test.
DialogRun s_run;

// TRUE for WM_INITDIALOG leaves the first focus to the dialog manager, which the first probe
// checks. Only IDCANCEL ends the dialog, so Ok can be pressed several times in one run.
BOOL RecordingDialog(HWND h, UINT m, WPARAM w, LPARAM)
{
    if (m == WM_INITDIALOG) return TRUE;
    if (m == WM_COMMAND) {
        s_run.commands.push_back(static_cast<int>(w));
        if (w == IDCANCEL) EndDialog(h, 7);
        return TRUE;
    }
    return FALSE;
}

TEST_F(PlatformControlsTest, DialogKeysMoveTheFocusAndPressButtons)
{
    s_run = DialogRun{};
    // Queues a look at the focus between the keys, so each entry shows the effect of the key just
    // before it.
    auto probe = [&] {
        backend.Task([] {
            s_run.focus.push_back(GetDlgCtrlID(GetFocus()));
        });
    };
    auto styles = [&] {
        backend.Task([] {
            const HWND dlg = GetParent(GetFocus());
            // The low four bits of a button's style hold its type. This has to be read while the
            // dialog runs, since its controls are gone once DialogBoxParam returns.
            s_run.okDefault = (GetWindowStyle(GetDlgItem(dlg, 1)) & 0x0F) == BS_DEFPUSHBUTTON;
            s_run.cancelDefault = (GetWindowStyle(GetDlgItem(dlg, 2)) & 0x0F) == BS_DEFPUSHBUTTON;
        });
    };
    probe();                                        // the first tab stop: the name field
    backend.Key(VK_TAB), probe();                   // the list
    backend.Key(VK_TAB), probe();                   // Ok
    backend.Key(VK_TAB), probe(), styles();         // Cancel, now the default button
    backend.Key(VK_TAB), probe();                   // round to the name field
    Shifted(VK_TAB), probe();                       // back to Cancel
    // Bit 29 of a key message's lParam tells that Alt is held, which makes the letter a mnemonic
    // instead of text.
    backend.Input(InputEvent::KeyDown, 0, 0, 'F', kAlt), probe();  // "&Files in": the list after it
    backend.Input(InputEvent::KeyDown, 0, 0, 'N', kAlt), probe();  // "File &Name:": the name field
    // The focus is on the name field, not on a push button, so Enter falls to Ok although Cancel
    // had the default look a few keys earlier.
    backend.Key(VK_RETURN);                         // the default button, Ok
    backend.Key(VK_TAB), backend.Key(VK_TAB);       // to Ok
    backend.Key(VK_SPACE);                          // presses it
    backend.Type('o');                              // a letter on a button: its mnemonic, Ok
    backend.Key(VK_ESCAPE);                         // Cancel
    const HWND main = Make(WS_CAPTION | WS_VISIBLE, 0, 0, 202, 370);
    // The whole script is queued before this call, because it returns only when Escape has led to
    // EndDialog; the 7 given there is its result.
    EXPECT_EQ(DialogBoxParam(1, "FILEBOX", main, RecordingDialog, 0), 7);
    EXPECT_EQ(s_run.focus, (std::vector<int>{401, 404, 1, 2, 401, 2, 404, 401}));
    EXPECT_TRUE(s_run.cancelDefault);
    EXPECT_FALSE(s_run.okDefault) << "the default look follows the focused push button";
    // Enter, Space and the letter o give one IDOK each, then Escape gives IDCANCEL.
    EXPECT_EQ(s_run.commands, (std::vector<int>{IDOK, IDOK, IDOK, IDCANCEL}));
}

TEST_F(PlatformControlsTest, GlobalAtoms)
{
    const ATOM a = GlobalAddAtom("prog.qkt");
    ASSERT_NE(a, 0);
    EXPECT_EQ(GlobalAddAtom("prog.qkt"), a) << "counted";
    const ATOM upper = GlobalAddAtom("PROG.QKT");
    EXPECT_NE(upper, a) << "names compare exactly";
    // Room for four characters and the terminating zero, so "prog.qkt" comes back as "prog" with a
    // length of 4.
    char name[5];
    EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 4u);
    EXPECT_STREQ(name, "prog") << "cut to the buffer";
    // Zero means success. The name was added twice, so it takes two deletions until it is gone;
    // the third returns the atom itself to report failure.
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 4u) << "one reference left";
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 0u);
    EXPECT_EQ(GlobalDeleteAtom(a), a) << "no such atom";
    // Zero is no atom: an empty name and one of 256 characters are both refused.
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(GlobalAddAtom(std::string(256, 'x').c_str()), 0);
}

}  // namespace
}  // namespace qkt::test
