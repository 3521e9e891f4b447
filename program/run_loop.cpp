// Running a program: the loop replays each line's keys into the display, as
// if they were typed, and interprets only the control lines (R/S, RTN, GOTO,
// XEQ, LABL, END, the top line and the two tests). Between two lines it delivers
// every pending message, which is how R/S and the clear key stop a run.
#include <algorithm>
#include <iterator>

#include "frame/calc_globals.h"
#include "platform/extensions.h"
#include "program/program_state.h"

using namespace prg;

namespace {

// Element d: where the run goes on after the RTN of the subroutine entered
// at depth d (1 to 10).
WORD w_ReturnLinePrg[kMaxSubDepth + 1];
int i_ReplayDepth;  // stored keys being replayed
void (*s_runStepHook)() = nullptr;

constexpr char kNoText[] = "";

struct Nesting {
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

void Advance() { w_IdxCurPrgLine = NextLine(w_IdxCurPrgLine); }

// False when the application is ending: its quit request goes back to the
// queue for the main loop.
bool DeliverPendingMessages()
{
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0xFFFE, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return IsWindow(h_CALCWndProgramm) != 0;
}

// A slot of 0 holds no key and is skipped.
bool IsKeyOrNone(WORD message) { return message == 0 || (message >= kMsgShift && message <= kMsgYellow); }

// Only key messages are replayed: a record from a file may hold any number,
// and such a line ends the run as an empty line does.
bool Replayable(const tagPRGLINE& line)
{
    return IsKeyOrNone(line.wMsg1) && IsKeyOrNone(line.wMsg2) && IsKeyOrNone(line.wMsg3);
}

// The keys of the line, to the display, in their order.
void Replay(const tagPRGLINE& line)
{
    const Nesting replaying(i_ReplayDepth);
    const WORD keys[3][2] = {{line.wMsg1, line.wCode1}, {line.wMsg2, line.wCode2}, {line.wMsg3, line.wCode3}};
    for (const auto& key : keys)
        if (key[0]) SendMessage(h_CALCWndDisplay, key[0], key[1], 0);
}

void LockKeysForRun()
{
    SendMessage(h_CALCWndDesk, kMsgLockKeys, 0, 0);
    SendMessage(h_CALCWndDesk, kMsgUnlockKeys, kKeyRunStop, 0);
    SendMessage(h_CALCWndDesk, kMsgUnlockKeys, kKeyClear, 0);
}

}  // namespace

void CALC_SetRunStepHook(void (*hook)())
{
    s_runStepHook = hook;
}

BOOL CALC_RUNSTOPPRG(BOOL stop)
{
    for (;;) {
        if (!b_RunMode) return FALSE;
        // One line still runs when stopped now.
        if (stop) b_RunMode = 0;
        if (!DeliverPendingMessages()) {
            b_RunMode = 0;
            return FALSE;
        }
        qkt::platform_busy_step();
        if (s_runStepHook) s_runStepHook();

        tagPRGLINE line;
        CALC_ReadPrgLine(w_IdxCurPrgLine, &line);
        if (line.szLabel[0] == '\0' && line.wCode1 == 0) {
            b_RunMode = 0;
            return TRUE;
        }
        WORD target = 0;
        switch (line.wCode1) {
        case kCodeRunStop:
            b_RunMode = 0;
            return TRUE;
        case kCodeProgramMode:
        case kCodeLabel:
            Advance();
            break;
        case kCodeEnd:
            // The whole program ends, however deep in subroutines.
            w_CptSubPrg = 0;
            [[fallthrough]];
        case kCodeReturn:
            if (w_CptSubPrg == 0) {
                w_IdxCurPrgLine = 0;
                b_RunMode = 0;
                return TRUE;
            }
            w_CptSubPrg = std::min(w_CptSubPrg, kMaxSubDepth);
            // A return line past a program that has shrunk meanwhile wraps.
            w_IdxCurPrgLine = w_ReturnLinePrg[w_CptSubPrg] > w_IdxMaxPrgLine ? 0 : w_ReturnLinePrg[w_CptSubPrg];
            w_CptSubPrg -= 1;
            break;
        case kCodeGoto:
        case kCodeXeq:
            if (!FindLabel(line.wCode2, &target)) {
                SendMessage(h_CALCWndProgramm, kMsgErrorLabel, 0, 0);
                b_RunMode = 0;
                return FALSE;
            }
            if (line.wCode1 == kCodeXeq) {
                if (++w_CptSubPrg > kMaxSubDepth) {
                    SendMessage(h_CALCWndProgramm, kMsgErrorSub, 0, 0);
                    b_RunMode = 0;
                    // The run is over: no RTN will come for these levels.
                    w_CptSubPrg = 0;
                    return FALSE;
                }
                w_ReturnLinePrg[w_CptSubPrg] = NextLine(w_IdxCurPrgLine);
            }
            w_IdxCurPrgLine = target;
            Advance();
            break;
        case kCodeTestLessEqual:
            // Not zero: x >= y, the next line runs.
            if (SendMessage(h_CALCWndDisplay, kMsgTestLessEqual, 0, 0) == 0) Advance();
            Advance();
            break;
        case kCodeTestZero:
            // Not zero: x != 0, the next line is skipped.
            if (SendMessage(h_CALCWndDisplay, kMsgTestZero, 0, 0) != 0) Advance();
            Advance();
            break;
        default:
            if (!Replayable(line)) {
                b_RunMode = 0;
                return TRUE;
            }
            Replay(line);
            Advance();
            break;
        }
    }
}

namespace prg {

bool ReplayingKeys() { return i_ReplayDepth > 0; }

void RunFromRunStop()
{
    LockKeysForRun();
    SendMessage(h_CALCWndDisplay, kMsgRunning, 1, reinterpret_cast<LPARAM>(kNoText));
    CALC_RUNSTOPPRG(0);
    SendMessage(h_CALCWndDisplay, kMsgRunning, 0, reinterpret_cast<LPARAM>(kNoText));
    SendMessage(h_CALCWndDesk, kMsgUnlockKeys, 0, 0);
}

void RunFromXeq(WORD labelLine)
{
    LockKeysForRun();
    b_RunMode = 1;
    w_IdxCurPrgLine = labelLine;
    w_CptSubPrg = 0;
    CALC_RUNSTOPPRG(0);
    SendMessage(h_CALCWndDesk, kMsgUnlockKeys, 0, 0);
}

void ResetRunLoop()
{
    std::fill(std::begin(w_ReturnLinePrg), std::end(w_ReturnLinePrg), WORD{0});
    i_ReplayDepth = 0;
    s_runStepHook = nullptr;
}

}  // namespace prg
