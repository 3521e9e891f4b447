// Message boxes the back-end leaves to the platform: shown on the screen,
// modal, answered by keys and clicks.
#include <functional>
#include <iterator>

#include "platform/platform_fixture.h"

namespace qkt::test {
namespace {

// MessageBox does not return until it is answered, so the tests queue keys, or a task that looks
// at the open box, before they call it. The box's own loop then works that queue off. Findings
// come back through the return value, through locals the task fills by reference, and through the
// log, which shows whether input leaked to the owner.
constexpr unsigned VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_RIGHT = 0x27;

class PlatformBoxTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        owner = Make(WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 202, 370);
        Drain();
        // The messages of creating and first painting the owner must not count in the tests.
        log.clear();
    }
    // From inside the box's loop: the box, the frontmost window.
    HWND TheBox()
    {
        // Two top-level windows mean owner plus box; with any other number the result is 0, which
        // the callers assert against.
        const std::vector<HWND> tops = TopLevels();
        return tops.size() == 2 ? tops[0] : 0;
    }
    HWND owner = 0;
};

TEST_F(PlatformBoxTest, KeysAnswerWithTheDefaultButtonCancelOrAMnemonic)
{
    // Tab steps from Yes to No to Cancel, and a third one wraps round to Yes. Escape means Cancel
    // where there is one, OK in a box with just OK, and nothing in a Yes/No box, where the unknown
    // 'x' is ignored too and 'Y' finally answers.
    struct Case {
        UINT style;
        std::function<void(FakeBackend&)> keys;
        int expected;
    } cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION, [](FakeBackend& b) { b.Key(VK_RETURN); }, IDYES},
        {MB_YESNOCANCEL, [](FakeBackend& b) { b.Key(VK_ESCAPE); }, IDCANCEL},
        {MB_YESNOCANCEL, [](FakeBackend& b) { b.Key(VK_TAB), b.Key(VK_RETURN); }, IDNO},
        {MB_YESNOCANCEL, [](FakeBackend& b) { b.Key(VK_TAB), b.Key(VK_TAB), b.Key(VK_TAB), b.Key(VK_RETURN); }, IDYES},
        {MB_YESNOCANCEL, [](FakeBackend& b) { b.Type('n'); }, IDNO},
        {MB_YESNO, [](FakeBackend& b) { b.Key(VK_ESCAPE), b.Type('x'), b.Type('Y'); }, IDYES},  // no Cancel
        {MB_OK | MB_ICONEXCLAMATION, [](FakeBackend& b) { b.Key(VK_ESCAPE); }, IDOK},
        {MB_OKCANCEL | MB_ICONHAND, [](FakeBackend& b) { b.Key(VK_RIGHT), b.Key(VK_RETURN); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        log.clear();
        c.keys(backend);
        EXPECT_EQ(MessageBox(owner, "Save the previous Programm ?", "QUORVEL KT CALC", c.style), c.expected) << c.style;
        EXPECT_EQ(TopLevels(), std::vector<HWND>{owner});
        EXPECT_EQ(GetFocus(), owner);
        // Hands out whatever is still queued, so a key the box failed to take would now show up in
        // the log.
        Drain();
        EXPECT_TRUE(Of(WM_KEYDOWN).empty()) << "the box had the keys";
        EXPECT_TRUE(Of(WM_CHAR).empty()) << "and their characters";
    }
    // A box whose keys had not answered it would have run out of input and waited.
    EXPECT_FALSE(backend.waitedForever);
    ASSERT_EQ(backend.boxes.size(), std::size(cases)) << "the back-end was asked first";
}

TEST_F(PlatformBoxTest, ClickOnNoAnswersNoWithTheOwnerDisabledMeanwhile)
{
    bool ownerDisabled = false;
    int captionInk = 0, textInk = 0;
    backend.Task([&] {
        const HWND box = TheBox();
        // ASSERT leaves just this lambda, not the test; the box's loop goes on after it.
        ASSERT_NE(box, 0u);
        ownerDisabled = !IsWindowEnabled(owner);
        RECT r;
        GetWindowRect(box, &r);
        // Centred on its owner, as far as the screen lets it.
        EXPECT_EQ(r.left, 0);
        // The owner is 370 high from row 0, so its middle is 185; the tolerance of 1 covers
        // rounding of the halves.
        EXPECT_NEAR((r.top + r.bottom) / 2, 185, 1);
        captionInk = CountOnScreen(RECT{r.left + 1, r.top + 1, r.right - 1, r.top + 19}, 0xFFFFFF);
        textInk = CountOnScreen(RECT{r.left + 1, r.top + 21, r.right - 1, r.top + 70}, 0x000000);
        RECT no;
        ASSERT_TRUE(GetWindowRect(GetDlgItem(box, IDNO), &no));
        // The click is queued here and handled by the box's loop once the task has returned.
        backend.Click((no.left + no.right) / 2, (no.top + no.bottom) / 2);
    });
    EXPECT_EQ(MessageBox(owner, "Save the previous Programm ?", "QUORVEL KT CALC", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    // Has to be captured inside the task: by now the box has enabled the owner again.
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_GT(captionInk, 30) << "the caption's title";
    EXPECT_GT(textInk, 30) << "the text";
    EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
}

TEST_F(PlatformBoxTest, BoxWithoutOwnerTextOrCaptionShowsItsIconAndEndsAtTheQuit)
{
    int yellow = 0;
    backend.Task([&] {
        const HWND box = TheBox();
        ASSERT_NE(box, 0u);
        EXPECT_TRUE(IsWindowEnabled(owner)) << "a box without owner disables nothing";
        RECT r;
        GetWindowRect(box, &r);
        yellow = CountOnScreen(r, 0xFFFF00);
        // Ends the box without an answer: it returns IDOK and leaves the quit, with its code 4,
        // for the next loop to find.
        PostQuitMessage(4);
    });
    EXPECT_EQ(MessageBox(0, nullptr, nullptr, MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_GT(yellow, 100) << "the yellow triangle";
    MSG msg;
    EXPECT_FALSE(PumpOne(&msg)) << "the quit reaches the loop outside";
    EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(PlatformBoxTest, ALongLineWrapsAtItsBlanksAndEveryWordIsShown)
{
    // The box's size, and the ink of its text: the black pixels between the
    // caption and the buttons.
    struct Seen {
        RECT box{};
        int ink = 0;
    };
    auto show = [&](const std::string& text) {
        Seen seen;
        backend.Task([&] {
            const HWND box = TheBox();
            ASSERT_NE(box, 0u);
            GetWindowRect(box, &seen.box);
            RECT ok;
            ASSERT_TRUE(GetWindowRect(GetDlgItem(box, IDOK), &ok));
            // Insets keep the box's frame, the caption and the top edge of the OK button out of
            // the count.
            seen.ink = CountOnScreen(RECT{seen.box.left + 2, seen.box.top + 20, seen.box.right - 2, ok.top - 1}, 0x000000);
            backend.Key(VK_RETURN);
        });
        // The task writes to seen by reference, which holds because it runs before MessageBox
        // returns.
        EXPECT_EQ(MessageBox(owner, text.c_str(), "Warning QKT Calc", MB_OK), IDOK);
        return seen;
    };
    const std::string sentence = "Can not Create file a.qkt ...";
    std::string longText = sentence;
    for (int i = 1; i < 12; ++i) longText += " " + sentence;
    // The empty text gives the black pixels that belong to the box itself, to be subtracted from
    // the other two.
    const Seen none = show(""), one = show(sentence), all = show(longText);
    EXPECT_LT(all.box.right - all.box.left, 520) << "narrower than the screen";
    EXPECT_GT(all.box.bottom - all.box.top, one.box.bottom - one.box.top + 40) << "a few lines more";
    // Blanks have no ink, so breaking lines at them loses none: if one sentence adds 200 black
    // pixels, twelve must add 2400.
    EXPECT_EQ(all.ink - none.ink, 12 * (one.ink - none.ink)) << "no word cut off";
}

TEST_F(PlatformBoxTest, BoxTheBackEndAnswersIsNotShown)
{
    backend.answer = IDNO;
    EXPECT_EQ(MessageBox(owner, "text", "caption", MB_YESNOCANCEL), IDNO);
    ASSERT_EQ(backend.boxes.size(), 1u);
    EXPECT_EQ(backend.boxes[0].text, "text");
    EXPECT_EQ(backend.boxes[0].caption, "caption");
    EXPECT_EQ(backend.boxes[0].style, MB_YESNOCANCEL);
    // A box drawn by the platform would have raised this count above the one present made before
    // it.
    EXPECT_EQ(backend.presents, 1) << "nothing new to show";
    MessageBeep(0x30);
    EXPECT_EQ(backend.beeps, std::vector<unsigned>{0x30});
}

}  // namespace
}  // namespace qkt::test
