// The display window with stand-in partners: power checks of the keys, the
// requests to the compute window by plane, the program and main windows'
// keys, the zoom forwarding and the program side.
#include <cstring>
#include <vector>

#include "display_harness.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace display_test {
namespace {

// The two counters must stand still in both cases: 16 seconds is just past one tick period of 15.
TEST_F(DisplayWindowTest, CreatedOffOrWithoutBatteryCountingStartsNoTick)
{
    ProfileValue.bOn = 0;
    Start();
    Wait(16000);
    EXPECT_EQ(ProfileValue.wEco, 16);
    EXPECT_EQ(ProfileValue.wPower, 2400);
    // The window is created anew so that the changed settings are in place when it starts.
    DestroyWindow(h_CALCWndDisplay);

    ProfileValue.bOn = 1;
    ProfileValue.wPower = 65535;
    CALC_INITDISPLAY(face_);
    // Twenty periods are more than the 16 counts in wEco, so a running tick would have used it up.
    Wait(20 * 15000);
    EXPECT_EQ(ProfileValue.wEco, 16);
    EXPECT_EQ(ProfileValue.wPower, 65535);
    EXPECT_EQ(ProfileValue.bOn, 1);
}

TEST_F(DisplayWindowTest, CreatedOnTicksEveryFifteenSeconds)
{
    Start();
    EXPECT_EQ(h_CALCWndCurMaster, h_CALCWndDisplay);
    EXPECT_EQ(Text(), "+0.0000");
    // Stops one clock step short of the period; the next 50 ms reach 15000 exactly. One tick takes
    // one from both counters, 16 to 15 and 2400 to 2399.
    Wait(14950);
    EXPECT_EQ(ProfileValue.wEco, 16);
    Wait(50);
    EXPECT_EQ(ProfileValue.wEco, 15);
    EXPECT_EQ(ProfileValue.wPower, 2399);
}

// Each key must be answered by one box and have no other effect. The shift key has a caption of
// its own, and the empty battery changes the text only for the last press.
TEST_F(DisplayWindowTest, KeysWhileOffShowTheirBoxesAndChangeNothing)
{
    ProfileValue.bOn = 0;
    Start();
    Shift(kBlueShift);
    Blue(kCodeShow);
    Yellow(kCodeAll);
    Digit(5);
    Black(kCodeAdd);
    ProfileValue.wPower = 0;
    Black(kCodeAdd);
    const char* expected[][2] = {
        {"Quorvel KT Calc", "Quorvel KT Calc is OFF"}, {"Quorvel Calc", "Quorvel Calc is OFF"},
        {"Quorvel Calc", "Quorvel Calc is OFF"},       {"Quorvel Calc", "Quorvel Calc is OFF"},
        {"Quorvel Calc", "Quorvel Calc is OFF"},       {"Quorvel Calc", "Power of Quorvel Calc is Empty"},
    };
    // Checked with ASSERT because the loop below indexes boxes by the expected count.
    ASSERT_EQ(backend_.boxes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(backend_.boxes[i].owner, face_);
        EXPECT_EQ(backend_.boxes[i].caption, expected[i][0]);
        EXPECT_EQ(backend_.boxes[i].text, expected[i][1]);
    }
    EXPECT_EQ(Requests(), "");
    EXPECT_FALSE(View().blueShift);
    // ALL was among the refused keys, and it would have changed this setting.
    EXPECT_EQ(ProfileValue.wFix, 4);

    // The clear key is taken even with an empty battery: it switches on.
    Black(kCodeClear);
    EXPECT_EQ(ProfileValue.bOn, 1);
    EXPECT_EQ(Text(), "+0.0000");
    // Switching on sends only 251. The clear key sends 250 as well when the calculator is already
    // on.
    EXPECT_EQ(Requests(), "251");
}

TEST_F(DisplayWindowTest, ShiftKeysToggleTheirAnnunciators)
{
    Start();
    Shift(kBlueShift);
    // The same key again puts its annunciator out, whereas the other shift key, pressed further
    // down, replaces it.
    Shift(kBlueShift);
    EXPECT_FALSE(View().blueShift);
    EXPECT_FALSE(View().yellowShift);
    Shift(kBlueShift);
    Shift(kYellowShift);
    EXPECT_FALSE(View().blueShift);
    EXPECT_TRUE(View().yellowShift);
    Shift(7);
    EXPECT_FALSE(View().yellowShift);
}

TEST_F(DisplayWindowTest, ExpressionSendsOperandsWithTheirPriorities)
{
    Start();
    answer_ = [](UINT, WPARAM code, Real x) { return code == 4 ? 14.0_r : x; };
    Digit(2);
    Black(kCodeAdd);
    EXPECT_TRUE(View().pendingOp);
    Digit(3);
    Black(kCodeMultiply);
    Digit(4);
    Black(kCodeEquals);
    // The display does not order the operations itself. It sends each operand with the priority of
    // the key that follows it: 2 for plus, 3 for times, 0 for equals.
    EXPECT_EQ(Requests(), "251 256:5/2@2 251 256:7/3@3 251 256:4/0@4");
    EXPECT_FALSE(View().pendingOp);
    EXPECT_EQ(ProfileValue.dLastNumber, 14.0_r);
    EXPECT_EQ(Text(), "+14.0000");
}

// The plane is given by the message itself, so a case needs no shift key pressed first.
struct PlaneCase {
    UINT plane;  // kMsgBlack, kMsgBlue or kMsgYellow
    WORD code;
    const char* requests;  // with the current number 3 and the last result 8
};

TEST_F(DisplayWindowTest, RequestsByPlaneAndCode)
{
    // Power, INPT and the opening parenthesis go out without the 251 that precedes the other
    // requests. LAST sends the last result, 8, in place of the current number.
    const PlaneCase cases[] = {
        {kMsgBlack, kCodePower, "256:9/4@3"},
        {kMsgBlack, kCodeSin, "251 255:20/1@3"},
        {kMsgBlack, kCodeSqrt, "251 255:28/1@3"},
        {kMsgBlack, kCodeChangeSign, "251 255:31/6@3"},
        {kMsgBlack, kCodeSumPlus, "251 255:44/1@3"},
        {kMsgBlack, kCodeInpt, "255:56/0@3"},
        {kMsgBlack, kCodeOpenParen, "255:60/0@3"},
        {kMsgBlack, kCodeCloseParen, "251 256:61/0@3"},
        {kMsgBlue, kCodeSwapRadix, "251 255:10/1@3"},
        {kMsgBlue, kCodeMod, "251 256:11/3@3"},
        {kMsgBlue, kCodeOr, "251 256:13/3@3"},
        {kMsgBlue, kCodeNot, "251 255:15/1@3"},
        {kMsgBlue, kCodePercentChange, "251 255:35/0@3"},
        {kMsgBlue, kCodeToPolar, "251 255:36/0@3"},
        {kMsgBlue, kCodeLast, "251 255:42/0@8"},
        {kMsgBlue, kCodeSumMinus, "251 255:45/1@3"},
        {kMsgBlue, kCodeSwap, "251 255:57/0@3"},
        {kMsgBlue, kCodeClearRegisters, "251 255:204/1@3"},
        {kMsgYellow, kCodeAnd, "251 256:12/3@3"},
        {kMsgYellow, kCodeXor, "251 256:14/3@3"},
        {kMsgYellow, kCodePi, "251 255:38/1@3"},
        {kMsgYellow, kCodeClearStat, "251 255:43/1@3"},
        {kMsgYellow, kCodeSlope, "251 255:51/1@3"},
        {kMsgYellow, kCodeAll, "251 255:52/1@3"},
        {kMsgYellow, kCodeRound, "251 255:55/1@3"},
        {kMsgYellow, kCodeCombinations, "251 255:58/1@3"},
        {kMsgYellow, kCodeFactorial, "251 255:225/1@3"},
        {kMsgYellow, kCodeRad, "251 257:185"},
    };
    Start();
    for (const PlaneCase& c : cases) {
        // Pressed twice because the first press may only bring the number back, as it does after
        // an error.
        Black(kCodeClear);
        Black(kCodeClear);
        Digit(3);
        // Both values are set anew in each round, as the key before may have changed them.
        ProfileValue.dLastNumber = 8.0_r;
        ProfileValue.wFix = 4;
        // Cleared after the digit, so that its own 251 is not counted with the key under test.
        ClearRecords();
        // The two words differ, so a request that took its argument from the high word would show
        // 1.
        Send(c.plane, c.code, MAKELPARAM(7, 1));
        EXPECT_EQ(Requests(), c.requests) << c.plane << "/" << c.code;
        ASSERT_FALSE(computeLog_.empty());
        // The argument is the low word of the key message's lParam, but RND
        // passes the FIX setting.
        if (c.code != kCodeRad) {
            // RAD is left out because its message carries no block, and the recorder then logs a
            // zero argument.
            EXPECT_EQ(computeLog_.back().argument, c.code == kCodeRound ? 4 : 7) << c.code;
        }
        EXPECT_EQ(View().nbEntier, 0u) << "the request ends the entry: " << c.code;
    }
}

TEST_F(DisplayWindowTest, WithoutMemoryForTheRequestTheNumberStays)
{
    Start();
    // The answer differs from the operand, so a request that got through would show as 99.
    answer_ = [](UINT, WPARAM, Real) { return 99.0_r; };
    std::vector<HGLOBAL> taken;
    // Takes one-byte blocks until the allocation is refused. The bound ends the loop on a platform
    // that would never refuse.
    for (int i = 0; i < 100000; ++i) {
        const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 1);
        if (h == 0) break;
        taken.push_back(h);
    }
    Digit(3);
    ClearRecords();
    Black(kCodeSin);
    ASSERT_EQ(backend_.boxes.size(), 1u);
    // This box has no owner, unlike the boxes for refused keys, which belong to the face.
    EXPECT_EQ(backend_.boxes[0].owner, 0u);
    EXPECT_EQ(backend_.boxes[0].caption, "Warning or Error KT Calc");
    EXPECT_EQ(backend_.boxes[0].text, "01719\nCALCDSPL");
    // The 251 has already gone out when the allocation fails; only the request itself is missing.
    EXPECT_EQ(Requests(), "251");
    EXPECT_EQ(View().dCurrentNumber, 3.0_r);
    // The entry is ended all the same: the text shows four decimals instead of the cursor.
    EXPECT_EQ(Text(), "+3.0000");
    for (HGLOBAL h : taken) GlobalFree(h);
    // The same key works once memory is back, so the failure leaves no lasting state.
    Black(kCodeSin);
    EXPECT_EQ(View().dCurrentNumber, 99.0_r);
}

// After STO or RCL the next digit names a register and is not typed into the number. An arithmetic
// key in between is kept as the operator.
TEST_F(DisplayWindowTest, StoreArithmeticAndRecallNameTheirRegister)
{
    Start();
    Digit(3);
    Black(kCodeStore);
    Black(kCodeSubtract);
    EXPECT_EQ(View().stoOperator, 6u);
    ClearRecords();
    Digit(3);
    // Code 6 is the subtract key and the operand is the current number. The register travels in
    // the argument, which is checked separately.
    EXPECT_EQ(Requests(), "251 253:6/1@3");
    EXPECT_EQ(computeLog_.back().argument, 3);
    EXPECT_EQ(View().stoOperator, 0u);
    ClearRecords();
    Black(kCodeStore);
    Digit(3);
    // Without an arithmetic key the operator code is 0. The operand is still 3, since the earlier
    // register digit did not start an entry.
    EXPECT_EQ(Requests(), "251 253:0/1@3");
    ClearRecords();
    Black(kCodeStore);
    Black(kCodeRecall);  // RCL cancels STO
    Digit(5);
    EXPECT_EQ(Requests(), "251 254:0/1@3");
    EXPECT_EQ(computeLog_.back().argument, 5);
}

// Two parentheses are opened after the multiply key. The first two closings bring the count from 2
// to 0 and leave the multiplication pending; only the third, which finds the count at 0, ends it.
TEST_F(DisplayWindowTest, CloseParenthesisEndsThePendingStateOnlyPastTheCount)
{
    Start();
    Digit(2);
    Black(kCodeMultiply);
    Black(kCodeOpenParen);
    Black(kCodeOpenParen);
    Digit(1);
    Black(kCodeCloseParen);
    EXPECT_TRUE(View().pendingOp);
    Black(kCodeCloseParen);
    EXPECT_TRUE(View().pendingOp);
    EXPECT_EQ(View().parenCount, 0u);
    Black(kCodeCloseParen);
    EXPECT_FALSE(View().pendingOp);
}

TEST_F(DisplayWindowTest, CodesWithoutFunctionAreRefusedWithABox)
{
    Start();
    // The last pair shows that a code is valid only in its own plane: the decimal base key works
    // in the blue plane and is refused in the black one.
    const std::pair<UINT, WORD> keys[] = {
        {kMsgBlack, kCodeNone}, {kMsgBlue, kCodeNone}, {kMsgYellow, 999}, {kMsgBlack, kCodeDecimal}};
    for (const auto& [plane, code] : keys) {
        // The shift is lit for each key so that the check below can see a refused key putting it
        // out.
        Shift(kBlueShift);
        ClearRecords();
        Send(plane, code);
        ASSERT_EQ(backend_.boxes.size(), 1u) << plane << "/" << code;
        EXPECT_EQ(backend_.boxes[0].owner, face_);
        EXPECT_EQ(backend_.boxes[0].caption, "Quorvel Calc");
        EXPECT_EQ(backend_.boxes[0].text, "Function not implemented");
        EXPECT_FALSE(View().blueShift);
        EXPECT_EQ(Requests(), "");
    }
}

TEST_F(DisplayWindowTest, ProgramKeysGoToTheProgramWindow)
{
    Start();
    Blue(kCodeProgramMode);
    Blue(kCodeGoto);
    Yellow(kCodeLabel);
    Yellow(kCodeTestZero);
    Black(kCodeXeq);
    Black(kCodeRunStop);
    // Six keys were pressed but only five have arrived, because the last one is still in the
    // queue.
    ASSERT_EQ(programLog_.size(), 5u);
    const std::pair<UINT, WPARAM> sent[] = {
        {kMsgBlue, kCodeProgramMode}, {kMsgBlue, kCodeGoto}, {kMsgYellow, kCodeLabel},
        {kMsgYellow, kCodeTestZero},  {kMsgBlack, kCodeXeq},
    };
    // The display passes on the plane and the code unchanged.
    for (std::size_t i = 0; i < std::size(sent); ++i) {
        EXPECT_EQ(programLog_[i].message, sent[i].first);
        EXPECT_EQ(programLog_[i].wParam, sent[i].second);
    }
    // R/S is posted: the run starts after the key's handling.
    Wait(0);
    ASSERT_EQ(programLog_.size(), 6u);
    EXPECT_EQ(programLog_[5].message, kMsgBlack);
    EXPECT_EQ(programLog_[5].wParam, kCodeRunStop);
}

TEST_F(DisplayWindowTest, LoadAndSaveOnlyOutsideProgramMode)
{
    Start();
    Blue(kCodeLoad);
    Yellow(kCodeSave);
    ASSERT_EQ(mainLog_.size(), 2u);
    EXPECT_EQ(mainLog_[0].message, WM_SYSCOMMAND);
    EXPECT_EQ(mainLog_[0].wParam, kSysLoad);
    EXPECT_EQ(mainLog_[1].wParam, kSysSave);
    // This message toggles the mode. The second one below leaves it again, so that SAVE is held
    // back by the running state alone.
    Send(kMsgProgramMode);
    Blue(kCodeLoad);
    Send(kMsgProgramMode);
    Send(kMsgRunning, 1);
    Yellow(kCodeSave);
    EXPECT_EQ(mainLog_.size(), 2u);
}

// The two signs change places together, so thousands and decimals stay distinct.
TEST_F(DisplayWindowTest, SignSwapAlternates)
{
    Start();
    Blue(kCodeSwapRadix);
    EXPECT_STREQ(ProfileValue.szDecimalSign, ".");
    EXPECT_STREQ(ProfileValue.szMillierSign, ",");
    Blue(kCodeSwapRadix);
    EXPECT_STREQ(ProfileValue.szDecimalSign, ",");
    EXPECT_STREQ(ProfileValue.szMillierSign, ".");
}

// The stored unit is the key code less 184: DEG 184 gives 0, RAD 185 gives 1 and GRD 186 gives 2.
TEST_F(DisplayWindowTest, AngleUnits)
{
    Start();
    Yellow(kCodeRad);
    EXPECT_EQ(ProfileValue.wBaseAngle, 1);
    Yellow(kCodeGrd);
    EXPECT_EQ(ProfileValue.wBaseAngle, 2);
    Yellow(kCodeDeg);
    EXPECT_EQ(ProfileValue.wBaseAngle, 0);
    EXPECT_EQ(Requests(), "251 257:185 251 257:186 251 257:184");
}

TEST_F(DisplayWindowTest, MouseGoesOnToTheZoomWindow)
{
    Start();
    Send(WM_MOUSEMOVE, 1, MAKELPARAM(5, 6));
    Send(WM_RBUTTONDOWN);
    Send(WM_RBUTTONUP);
    // The move came first but stands last in the log: its message is posted, while those for the
    // right button are sent directly.
    Wait(0);
    ASSERT_EQ(zoomLog_.size(), 3u);
    EXPECT_EQ(zoomLog_[0].message, kMsgZoomShow);
    EXPECT_EQ(zoomLog_[1].message, kMsgZoomHide);
    EXPECT_EQ(zoomLog_[2].message, kMsgZoomFollow);  // posted
    EXPECT_EQ(zoomLog_[2].wParam, 1u);
}

TEST_F(DisplayWindowTest, ProgramModeKeepsTheTextItInterrupts)
{
    Start();
    Digits("12");
    Send(kMsgProgramMode);
    EXPECT_TRUE(View().prgmMode);
    EXPECT_EQ(h_CALCWndCurMaster, program_);
    // The message carries a plain pointer in lParam, so the text needs a writable buffer that
    // lasts for the call.
    char line[] = "001 STO 1";
    Send(kMsgShowText, 0, reinterpret_cast<LPARAM>(line));
    EXPECT_EQ(Text(), "001 STO 1");
    Send(kMsgProgramMode);
    EXPECT_FALSE(View().prgmMode);
    EXPECT_EQ(h_CALCWndCurMaster, h_CALCWndDisplay);
    // The cursor and the digit count come back with the text, so typing can go on where it
    // stopped.
    EXPECT_EQ(Text(), "+12_");
    EXPECT_EQ(View().nbEntier, 2u);
    // With wParam 1 the number replaces the text.
    Send(kMsgShowText, 1, reinterpret_cast<LPARAM>(line));
    // This text is formatted anew from the number with four decimals, so the cursor is gone.
    EXPECT_EQ(Text(), "+12.0000");
}

// Other tests ignore this result; it tells the sender which way the toggle went.
TEST_F(DisplayWindowTest, ProgramModeResultIsTheNewMode)
{
    Start();
    EXPECT_EQ(SendMessage(h_CALCWndDisplay, kMsgProgramMode, 0, 0), 1);
    EXPECT_EQ(SendMessage(h_CALCWndDisplay, kMsgProgramMode, 0, 0), 0);
}

TEST_F(DisplayWindowTest, TitleOfTheProgram)
{
    Start();
    char name[] = "None";
    Send(kMsgTitle, 0, reinterpret_cast<LPARAM>(name));
    // The name is set right-aligned in eight characters, so "None" gets four spaces in front. The
    // same title goes to the global string and to the main window's caption.
    EXPECT_STREQ(sz_Title, "QKT Calc [    None]");
    char title[81] = {};
    GetWindowText(main_, title, sizeof title);
    EXPECT_STREQ(title, "QKT Calc [    None]");
}

TEST_F(DisplayWindowTest, RunningHandsTheKeysToTheProgramAndBlinks)
{
    Start();
    Send(kMsgRunning, 1);
    EXPECT_EQ(h_CALCWndCurMaster, program_);
    EXPECT_TRUE(View().runBlink);
    // The annunciator changes every 250 ms: lit at the start, out at 250, lit again at 500.
    Wait(250);
    EXPECT_FALSE(View().runBlink);
    Wait(250);
    EXPECT_TRUE(View().runBlink);
    // Ending the run puts the annunciator out at once, although it was lit in this phase.
    Send(kMsgRunning, 0);
    EXPECT_EQ(h_CALCWndCurMaster, h_CALCWndDisplay);
    EXPECT_FALSE(View().runBlink);
    Wait(1000);
    EXPECT_FALSE(View().runBlink);
}

TEST_F(DisplayWindowTest, ProgramTestsAskTheComputeWindow)
{
    Start();
    Digit(3);
    ClearRecords();
    testAnswer_ = 1;
    EXPECT_EQ(SendMessage(h_CALCWndDisplay, kMsgTestLessEqual, 0, 0), 1);
    // The test first sends a request with code 0 and priority 0 carrying the number, and only then
    // asks the question, 259. The answer of the compute window becomes the result of the message.
    EXPECT_EQ(Requests(), "251 255:0/0@3 259");
    EXPECT_EQ(computeLog_.back().number, 3.0_r);
    EXPECT_EQ(View().nbEntier, 0u);
    testAnswer_ = 0;
    EXPECT_EQ(SendMessage(h_CALCWndDisplay, kMsgTestZero, 0, 0), 0);
    EXPECT_EQ(computeLog_.back().message, kMsgComputeTestZero);
}

// Brings as many states as possible out of their defaults, then checks the module state after the
// reset.
TEST_F(DisplayWindowTest, ResetBringsEveryStateBack)
{
    Start();
    Digits("12.5");
    Black(kCodeStore);
    Black(kCodeOpenParen);
    Black(kCodeInpt);
    Shift(kBlueShift);
    Send(kMsgProgramMode);
    Send(kMsgRunning, 1);
    Send(kMsgErrorFunc);
    // Windows and timers go before the state is reset, so none of them can change it afterwards.
    // TearDown stops the platform a second time, which must therefore be allowed.
    qkt::platform_stop();
    CALC_ResetDisplayModule();
    const DisplayView v = View();
    EXPECT_EQ(v.dCurrentNumber, 0.0_r);
    EXPECT_STREQ(v.szDisplay, "");
    EXPECT_FALSE(v.blueShift || v.yellowShift || v.inptPending || v.pendingOp || v.lowPowerBlink || v.prgmMode ||
                 v.runBlink || v.displayFrozen || v.pointEntered || v.fixPending || v.stoPending || v.rclPending);
    // The counts are unsigned, so a sum of zero means that each of them is zero.
    EXPECT_EQ(v.nbEntier + v.nbDecimal + v.parenCount + v.displayPage + v.stoOperator, 0u);
    // The one field checked here whose starting value is not zero or empty.
    EXPECT_EQ(v.lastDisplayPage, 8u);
}

}  // namespace
}  // namespace display_test
