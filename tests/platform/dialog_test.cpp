// Dialogs from the resources' templates, modeless and modal.
#include "platform/screen_views.h"
#include "platform/platform_fixture.h"

namespace qkt::test {
namespace {

// Creates dialogs from resource templates, modeless with CreateDialog and modal with DialogBox,
// and checks their creation, commands, owner and end. DeskProc writes what it sees into the shared
// dialogLog, which the fixture clears before each test and the tests read afterwards. The DESKBOX
// template needs the "Mybutton" class, so a test has to call RegisterKeyButton before it can
// create that dialog.
struct DialogLog {
    HWND dlg = 0;
    int initItems = -1;  // controls that existed at WM_INITDIALOG
    std::vector<UINT> commands;
};
DialogLog dialogLog;

BOOL DeskProc(HWND h, UINT m, WPARAM w, LPARAM)
{
    if (m == WM_INITDIALOG) {
        dialogLog.dlg = h;
        dialogLog.initItems = 0;
        // Adds one for each id that resolves to a window. Ids 3000 to 3036 make 37 if the controls
        // already exist at this point.
        for (int id = 3000; id <= 3036; ++id) dialogLog.initItems += GetDlgItem(h, id) != 0;
        return TRUE;
    }
    if (m == WM_COMMAND) {
        dialogLog.commands.push_back(static_cast<UINT>(w));
        if (w == IDCANCEL) EndDialog(h, 42);
        return TRUE;
    }
    return FALSE;
}

LRESULT KeyButton(HWND h, UINT m, WPARAM w, LPARAM l);
// The procedure KeyButton passes every message on to. It has to be set before a button of the
// copied class exists.
WNDPROC systemButton;
LRESULT KeyButton(HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProc(systemButton, h, m, w, l); }

class PlatformDialogTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        dialogLog = DialogLog{};
        main = Make(WS_CAPTION | WS_VISIBLE, 0, 0, 202, 370);
    }
    // Kept out of SetUp so that one test can see DESKBOX fail while the class is unknown.
    void RegisterKeyButton() { systemButton = RegisterButtonCopy("Mybutton", KeyButton); }
    HWND main = 0;
};

TEST_F(PlatformDialogTest, ControlOfAnUnknownClassFailsTheWholeDialog)
{
    EXPECT_EQ(CreateDialog(1, "DESKBOX", main, DeskProc), 0u);
    EXPECT_EQ(dialogLog.dlg, 0u) << "no WM_INITDIALOG";
    EXPECT_EQ(CreateDialog(1, "NO_SUCH_DIALOG", main, DeskProc), 0u);
    HWND tops[4];
    // Only the main window is left, so the failed attempts leave no half-made dialog behind.
    EXPECT_EQ(platform_top_level_windows(tops, 4), 1);
}

TEST_F(PlatformDialogTest, CreateDialogMakesItsControlsBeforeInitDialog)
{
    RegisterKeyButton();
    const HWND dlg = CreateDialog(1, "DESKBOX", main, DeskProc);
    ASSERT_NE(dlg, 0u);
    EXPECT_EQ(dialogLog.dlg, dlg);
    EXPECT_EQ(dialogLog.initItems, 37);
    EXPECT_EQ(GetParent(dlg), main);
    EXPECT_TRUE(IsWindowVisible(dlg)) << "the template is visible";
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, 3016)), 3016);
    EXPECT_STREQ(platform_dialog_template(dlg), "DESKBOX");
    // A click on a key reaches the dialog procedure as its command.
    MoveWindow(GetDlgItem(dlg, 3016), 10, 10, 22, 16, FALSE);
    backend.Input(InputEvent::LButtonDown, 1 + 15, 20 + 15);
    backend.Input(InputEvent::LButtonUp, 1 + 15, 20 + 15);
    Drain();
    EXPECT_EQ(dialogLog.commands, std::vector<UINT>{3016});
}

TEST_F(PlatformDialogTest, DialogBoxRunsModalWithItsOwnerDisabled)
{
    RegisterKeyButton();
    bool ownerDisabled = false;
    // Runs inside DialogBox's loop, the only time the owner is disabled. WM_INITDIALOG has been
    // handled by then, so dialogLog.dlg is set.
    backend.Task([&] {
        ownerDisabled = !IsWindowEnabled(main);
        SendMessage(dialogLog.dlg, WM_COMMAND, 3016, 0);
    });
    backend.Input(InputEvent::KeyDown, 0, 0, 0x1B);  // Escape: Cancel
    backend.Input(InputEvent::Char, 0, 0, 0x1B);
    EXPECT_EQ(DialogBox(1, "DESKBOX", main, DeskProc), 42);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(dialogLog.commands, (std::vector<UINT>{3016, IDCANCEL}));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_FALSE(IsWindow(dialogLog.dlg));
    EXPECT_EQ(GetFocus(), main);
    // The Escape character went with its key.
    Drain();
    // The main window has the focus again, so a character left in the queue would have reached it
    // as WM_CHAR in the Drain above.
    EXPECT_TRUE(Of(WM_CHAR).empty());
}

TEST_F(PlatformDialogTest, QuitInsideDialogBoxEndsItAndReachesTheOuterLoop)
{
    RegisterKeyButton();
    backend.Task([] { PostQuitMessage(3); });
    DialogBox(1, "DESKBOX", main, DeskProc);
    EXPECT_FALSE(IsWindow(dialogLog.dlg));
    MSG msg;
    EXPECT_FALSE(PumpOne(&msg));
    // The dialog's loop takes the quit first, so it has to hand it on with the exit code 3
    // unchanged for the outer loop to see it.
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(backend.waitedForever);
}

}  // namespace
}  // namespace qkt::test
