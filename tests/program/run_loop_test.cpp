// The run loop on its own: which keys it replays to the display, how the
// control lines move the current line, and when it stops.
#include <initializer_list>

#include "program/program_fixture.h"

namespace program_test {
namespace {

// Runs CALC_RUNSTOPPRG directly over short programs and checks what it sent, the line it ended on
// and b_RunMode. Program loads the lines, then Run or Step sets the current line and the run flag
// and makes the call. The log gives each message as a letter for the window, the number above
// WM_USER and wParam, so "d:201:2" is the digit 2 sent to the display. Line, flag and subroutine
// depth are globals, which tests set beforehand where a case needs it.
constexpr WORD kDigit = kMsgDigit, kBlack = kMsgBlack, kBlue = kMsgBlue, kYellow = kMsgYellow;

// Pairs not given stay 0, which means no further key on the line.
tagPRGLINE Key(WORD msg, WORD code, WORD msg2 = 0, WORD code2 = 0, WORD msg3 = 0, WORD code3 = 0)
{
    tagPRGLINE line{};
    line.dVersion = 1.0;
    line.szLabel[0] = msg == kDigit ? 'N' : 'K';  // any label but an empty one
    line.wMsg1 = msg;
    line.wCode1 = code;
    line.wMsg2 = msg2;
    line.wCode2 = code2;
    line.wMsg3 = msg3;
    line.wCode3 = code3;
    return line;
}
tagPRGLINE Digit(WORD d) { return Key(kDigit, d); }
tagPRGLINE Label(WORD l) { return Key(kYellow, kCodeLabel, kDigit, l); }
// The argument is the number of a label, not of a line; XEQ takes the same.
tagPRGLINE Goto(WORD l) { return Key(kBlue, kCodeGoto, kDigit, l); }
tagPRGLINE Xeq(WORD l) { return Key(kBlack, kCodeXeq, kDigit, l); }
tagPRGLINE Return() { return Key(kYellow, kCodeReturn); }
tagPRGLINE RunStop() { return Key(kBlack, kCodeRunStop); }
tagPRGLINE TestZero() { return Key(kYellow, kCodeTestZero); }
tagPRGLINE TestLessEqual() { return Key(kYellow, kCodeTestLessEqual); }

class RunLoopTest : public ProgramMemoryTest {
protected:
    // Lines 1, 2, … after the top line; the current line is 0.
    void Program(std::initializer_list<tagPRGLINE> lines)
    {
        // Some tests load several programs in a row, so what the last one left is dropped before a
        // new block is made.
        prg::ResetProgramMemory();
        CreateMemory();
        for (const tagPRGLINE& l : lines) {
            ASSERT_TRUE(CALC_INSERTLINE("x", l.wMsg1, l.wCode1));
            // The insert takes only the first key and makes the new line current; this write then
            // replaces the whole record, second and third keys included.
            ASSERT_TRUE(CALC_WritePrgLine(w_IdxCurPrgLine, &l));
        }
        // The inserts leave the last line current, and a run from there would miss the program.
        w_IdxCurPrgLine = 0;
        ClearLog();
    }
    // TRUE means that a line ended the run: R/S, RTN outside a subroutine, or an empty or unusable
    // line. FALSE means an error, a stop from outside or a quit request.
    BOOL Run(WORD from = 0)
    {
        w_IdxCurPrgLine = from;
        b_RunMode = 1;
        return CALC_RUNSTOPPRG(0);
    }
    // The argument 1 asks for a single line. An ordinary line gives FALSE, as the step and not the
    // line ended the run; R/S and an outermost RTN still give TRUE.
    BOOL Step(WORD from)
    {
        w_IdxCurPrgLine = from;
        b_RunMode = 1;
        return CALC_RUNSTOPPRG(1);
    }
};

TEST_F(RunLoopTest, ReplaysTheKeysOfEachLineInOrderUntilRunStop)
{
    Program(
        {Digit(2), Key(kBlack, kCodeStore, kBlack, kCodeAdd, kDigit, 3), Key(kBlue, kCodeSquare), RunStop(), Digit(9)});
    EXPECT_TRUE(Run());
    // STO+ 3 sends its three keys in order: 202:201 for STO, 202:5 for + and 201:3 for the digit.
    EXPECT_EQ(Log(), "d:201:2 d:202:201 d:202:5 d:201:3 d:203:32");
    EXPECT_EQ(w_IdxCurPrgLine, 4) << "stays on the R/S line";
    EXPECT_EQ(b_RunMode, 0);
    EXPECT_TRUE(Run(4)) << "R/S again stops at once";
    // The log has not been cleared, so the same text proves that the second run sent nothing.
    EXPECT_EQ(Log(), "d:201:2 d:202:201 d:202:5 d:201:3 d:203:32");
}

TEST_F(RunLoopTest, OneStepExecutesOneLineAndWrapsToTheTopLine)
{
    Program({Digit(1), Digit(2)});
    EXPECT_FALSE(Step(2));
    EXPECT_EQ(Log(), "d:201:2");
    EXPECT_EQ(w_IdxCurPrgLine, 0);
    EXPECT_EQ(b_RunMode, 0);
    EXPECT_FALSE(Step(0));
    EXPECT_EQ(w_IdxCurPrgLine, 1) << "the top line is passed over";
}

TEST_F(RunLoopTest, AStepOnRunStopOrReturnStillExecutesIt)
{
    Program({RunStop(), Return()});
    EXPECT_TRUE(Step(1));
    EXPECT_EQ(w_IdxCurPrgLine, 1);
    // At depth 0 there is no line to return to, so RTN goes to the top line.
    w_CptSubPrg = 0;
    EXPECT_TRUE(Step(2));
    EXPECT_EQ(w_IdxCurPrgLine, 0);
}

TEST_F(RunLoopTest, StopsAtAnEmptyLine)
{
    Program({Digit(1), Digit(2), Digit(3)});
    const tagPRGLINE empty{};
    ASSERT_TRUE(CALC_WritePrgLine(2, &empty));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Log(), "d:201:1");
    EXPECT_EQ(w_IdxCurPrgLine, 2);
}

TEST_F(RunLoopTest, ReturnOutsideASubroutineStopsAtTheTopLine)
{
    Program({Digit(1), Return(), Digit(2)});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Log(), "d:201:1");
    EXPECT_EQ(w_IdxCurPrgLine, 0);
}

TEST_F(RunLoopTest, GotoGoesPastItsLabel)
{
    Program({Goto(12), Digit(1), Label(12), Digit(2), RunStop(), Label(12), Digit(3)});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Log(), "d:201:2") << "the first LABL 12 counts";
    EXPECT_EQ(w_IdxCurPrgLine, 5);
}

TEST_F(RunLoopTest, AMissingLabelStopsOnTheGotoOrXeqLine)
{
    for (const tagPRGLINE& jump : {Goto(4), Xeq(4)}) {
        Program({Digit(1), jump, Label(5)});
        EXPECT_FALSE(Run());
        EXPECT_EQ(Log(), "d:201:1 p:216:0");
        EXPECT_EQ(w_IdxCurPrgLine, 2);
        EXPECT_EQ(b_RunMode, 0);
        // Holds for XEQ too: a call that finds no label must not leave a level open.
        EXPECT_EQ(w_CptSubPrg, 0);
    }
}

TEST_F(RunLoopTest, XeqReturnsToTheLineAfterIt)
{
    Program({Xeq(1), Digit(9), RunStop(), Label(1), Digit(4), Return()});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Log(), "d:201:4 d:201:9");
    EXPECT_EQ(w_IdxCurPrgLine, 3);
    EXPECT_EQ(w_CptSubPrg, 0);
}

TEST_F(RunLoopTest, XeqOnTheLastLineReturnsToTheTopLine)
{
    Program({RunStop(), Label(2), Digit(5), Return(), Xeq(2)});
    EXPECT_TRUE(Run(5));
    EXPECT_EQ(Log(), "d:201:5");
    EXPECT_EQ(w_IdxCurPrgLine, 1);
}

TEST_F(RunLoopTest, TheEleventhNestedXeqIsRefused)
{
    Program({Xeq(1), RunStop(), Label(1), Digit(1)});
    w_CptSubPrg = 9;
    EXPECT_FALSE(Step(1));
    EXPECT_EQ(w_CptSubPrg, 10) << "the tenth level is allowed";
    EXPECT_EQ(w_IdxCurPrgLine, 4);
    ClearLog();
    EXPECT_FALSE(Run(1));
    EXPECT_EQ(Log(), "p:220:0");
    EXPECT_EQ(w_CptSubPrg, 0) << "the error ends every level";
    EXPECT_EQ(w_IdxCurPrgLine, 1);
    EXPECT_EQ(b_RunMode, 0);
}

TEST_F(RunLoopTest, TestsDecideOnTheNextLine)
{
    struct Case {
        tagPRGLINE test;
        LRESULT answer;
        const char* log;
    };
    // The two answers have opposite senses: 0 means yes to the zero test, while 1 means yes to the
    // x >= y test.
    const Case cases[] = {
        {TestZero(), 0, "d:223:0 d:201:1 d:201:2"},       // x is 0: the next line runs
        {TestZero(), 1, "d:223:0 d:201:2"},               // x is not 0: skipped
        {TestLessEqual(), 1, "d:224:0 d:201:1 d:201:2"},  // x >= y: runs
        {TestLessEqual(), 0, "d:224:0 d:201:2"},          // x < y: skipped
    };
    for (const Case& c : cases) {
        Program({c.test, Digit(1), Digit(2), RunStop()});
        answerZero = answerLessEqual = c.answer;
        EXPECT_TRUE(Run());
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(RunLoopTest, AStopDuringTheMessagesLetsTheCurrentLineRun)
{
    Program({Digit(1), Digit(2), RunStop()});
    // A message of no meaning to the face, posted before the run.
    constexpr UINT kForeign = WM_USER + 100;
    react = [](const Received& r) {
        if (r.message == kForeign) b_RunMode = 0;  // as R/S or the clear key would
    };
    PostMessage(face, kForeign, 0, 0);
    EXPECT_FALSE(Run(1));
    EXPECT_EQ(Log(), "f:100:0 d:201:1");
    EXPECT_EQ(w_IdxCurPrgLine, 2);
}

TEST_F(RunLoopTest, TheQuitRequestEndsTheRunAndStaysForTheMainLoop)
{
    Program({Digit(1), RunStop()});
    PostQuitMessage(3);
    EXPECT_FALSE(Run(1));
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(b_RunMode, 0);
    MSG msg;
    // The loop must leave the request in the queue with its exit code 3, or the main loop would
    // never end.
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(RunLoopTest, EachLineTakesOneMillisecondOfTheHeadlessClock)
{
    Program({Digit(1), Digit(2), RunStop()});
    const std::uint64_t before = backend.now_ms();
    EXPECT_TRUE(Run());
    EXPECT_EQ(backend.now_ms() - before, 4u) << "the top line, two digits and R/S";
}

TEST_F(RunLoopTest, ALineWithAnotherMessageEndsTheRunAsAnEmptyLineDoes)
{
    // Records from a file may hold any message number: nothing of such a line is sent.
    Program({Digit(1), Key(kDigit, 2, kMsgShowText, 0, kYellow, kCodePi), Digit(3), RunStop()});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Log(), "d:201:1");
    EXPECT_EQ(b_RunMode, 0);
    Program({Key(WM_DESTROY, 20, 0, 0, 0, 0), Digit(3), RunStop()});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Log(), "");
}

TEST_F(RunLoopTest, AStepKeyStoredInALineDoesNotRunThatLineAgain)
{
    Program({Key(kDigit, 1, kBlue, kCodeStepForward), RunStop()});
    // The display hands the step key to the program window.
    react = [](const Received& r) {
        if (r.message == kMsgBlue) CALC_PRGPROCESSBLUECMD(h_CALCWndDisplay, static_cast<WORD>(r.wParam), 0);
    };
    EXPECT_TRUE(Run());
    EXPECT_EQ(Log(), "d:201:1 d:203:105");
    EXPECT_EQ(w_IdxCurPrgLine, 2);
}

}  // namespace
}  // namespace program_test
