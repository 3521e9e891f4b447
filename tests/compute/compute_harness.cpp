/*
 * Drives the compute window through its real message interface and notes what it sends back. Each
 * token of a key script becomes a number held in `current_` or a request sent to
 * `h_CALCWndCompute`, whose answer replaces `current_` and feeds the next token. A plain window
 * takes the place of both the master and the display, and its procedure collects the reports that
 * tests read back as text. `SetUp` must have created both windows before a key is sent.
 */
#include "compute_harness.h"

#include "number/decimal.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace compute_test {

// The window procedure is static and gets no object, so it finds the running test here; null
// outside a test, which `MasterProc` checks before recording.
ComputeTest* ComputeTest::active_ = nullptr;

namespace {

struct Key {
    UINT message;
    WORD code;
    WORD priority;
    bool announce;  // the display sends kMsgNewOperand first
};

// `Keys` tries a token as a number before it looks here, so a name that reads wholly as a decimal
// could not serve as a key.
const std::map<std::string, Key>& KeyMap()
{
    static const std::map<std::string, Key> keys = {
        {"=", {kMsgTwoOp, kCodeEquals, 0, false}},
        {"+", {kMsgTwoOp, kCodeAdd, 2, false}},
        {"-", {kMsgTwoOp, kCodeSubtract, 2, false}},
        {"*", {kMsgTwoOp, kCodeMultiply, 3, false}},
        {"/", {kMsgTwoOp, kCodeDivide, 3, false}},
        {"pow", {kMsgTwoOp, kCodePower, 4, false}},
        {")", {kMsgTwoOp, kCodeCloseParen, 0, true}},
        {"mod", {kMsgTwoOp, kCodeMod, 3, true}},
        {"and", {kMsgTwoOp, kCodeAnd, 3, true}},
        {"or", {kMsgTwoOp, kCodeOr, 3, true}},
        {"xor", {kMsgTwoOp, kCodeXor, 3, true}},
        {"(", {kMsgOneOp, kCodeOpenParen, 0, false}},
        {"inpt", {kMsgOneOp, kCodeInpt, 0, false}},
        {"chs", {kMsgOneOp, kCodeChangeSign, 6, true}},
        {"%chg", {kMsgOneOp, kCodePercentChange, 0, true}},
        {"swap", {kMsgOneOp, kCodeSwap, 0, true}},
        {"not", {kMsgOneOp, kCodeNot, 1, true}},
        {"lsh", {kMsgOneOp, kCodeShiftLeft, 1, true}},
        {"rsh", {kMsgOneOp, kCodeShiftRight, 1, true}},
        {"sin", {kMsgOneOp, kCodeSin, 1, true}},
        {"cos", {kMsgOneOp, kCodeCos, 1, true}},
        {"tan", {kMsgOneOp, kCodeTan, 1, true}},
        {"asin", {kMsgOneOp, kCodeAsin, 1, true}},
        {"acos", {kMsgOneOp, kCodeAcos, 1, true}},
        {"atan", {kMsgOneOp, kCodeAtan, 1, true}},
        {"log", {kMsgOneOp, kCodeLog, 1, true}},
        {"ln", {kMsgOneOp, kCodeLn, 1, true}},
        {"sqrt", {kMsgOneOp, kCodeSqrt, 1, true}},
        {"1/x", {kMsgOneOp, kCodeReciprocal, 1, true}},
        {"exp", {kMsgOneOp, kCodeExp, 1, true}},
        {"x2", {kMsgOneOp, kCodeSquare, 1, true}},
        {"10^x", {kMsgOneOp, kCodeTenPower, 1, true}},
        {"%", {kMsgOneOp, kCodePercent, 1, true}},
        {"pi", {kMsgOneOp, kCodePi, 1, true}},
        {"ip", {kMsgOneOp, kCodeIntPart, 1, true}},
        {"fp", {kMsgOneOp, kCodeFracPart, 1, true}},
        {"abs", {kMsgOneOp, kCodeAbs, 1, true}},
        {"rnd", {kMsgOneOp, kCodeRound, 1, true}},
        {"ncr", {kMsgOneOp, kCodeCombinations, 1, true}},
        {"npr", {kMsgOneOp, kCodePermutations, 1, true}},
        {"n!", {kMsgOneOp, kCodeFactorial, 1, true}},
        {"clrg", {kMsgOneOp, kCodeClearRegisters, 1, true}},
        {"cls", {kMsgOneOp, kCodeClearStat, 1, true}},
        {"s+", {kMsgOneOp, kCodeSumPlus, 1, true}},
        {"s-", {kMsgOneOp, kCodeSumMinus, 1, true}},
        {"xw", {kMsgOneOp, kCodeWeightedMean, 1, true}},
        {"mean", {kMsgOneOp, kCodeMeans, 1, true}},
        {"sdev", {kMsgOneOp, kCodeDeviations, 1, true}},
        {"xhat", {kMsgOneOp, kCodeEstimateX, 1, true}},
        {"yhat", {kMsgOneOp, kCodeEstimateY, 1, true}},
        {"mb", {kMsgOneOp, kCodeSlope, 1, true}},
    };
    return keys;
}

// Writes each message as its offset from `WM_USER`, separated by blanks: `WM_USER + 3` and
// `WM_USER + 7` give "3 7", and no reports give an empty string.
std::string Join(const std::vector<UINT>& reports, bool withAccepted)
{
    std::string out;
    for (UINT m : reports) {
        if (!withAccepted && m == kMsgAccepted) continue;
        if (!out.empty()) out += ' ';
        out += std::to_string(m - WM_USER);
    }
    return out;
}

}  // namespace

void ComputeTest::SetUp()
{
    CALC_ResetGlobals();
    CALC_ResetComputeModule();
    backend_.answer = IDOK;
    backend_.Start();
    active_ = this;

    WNDCLASS wc{};
    wc.lpfnWndProc = MasterProc;
    wc.lpszClassName = "ComputeTestMaster";
    ASSERT_NE(RegisterClass(&wc), 0);
    master_ = CreateWindow("ComputeTestMaster", "master", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(master_, 0u);
    // Both handles name the one window, so a message sent to either ends up in `MasterProc`.
    h_CALCWndCurMaster = master_;
    h_CALCWndDisplay = master_;
    CALC_INITCOMPUTE(master_);
    ASSERT_NE(h_CALCWndCompute, 0u);
}

void ComputeTest::TearDown()
{
    // `active_` is cleared only after the platform has stopped, so a report arriving during the
    // stop still finds its test.
    qkt::platform_stop();
    active_ = nullptr;
    CALC_ResetGlobals();
    CALC_ResetComputeModule();
}

LRESULT ComputeTest::MasterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= kMsgShift && message <= kMsgZoomHide && active_) {
        if (message == kMsgBlack && wParam == kCodeInpt) {
            // The INPT key the compute window presses: the display answers
            // with a nested INPT request of its current number.
            if (active_->answerInpt_)
                active_->current_ = active_->Ask(kMsgOneOp, kCodeInpt, active_->current_, 0);
            return 0;
        }
        active_->reports_.push_back(message);
        return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// The number travels both ways in one global block, whose handle must fit the low word of
// `lParam`. `SendMessage` returns only when the request has been handled, so the answer can be
// read at once; the block is freed here and the receiver must leave it allocated.
Real ComputeTest::Ask(UINT message, WPARAM code, Real x, WORD priority, WORD argument)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DISCARDABLE, sizeof(tagCOMPUTEREQ));
    EXPECT_NE(block, 0u);
    auto* req = static_cast<tagCOMPUTEREQ*>(GlobalLock(block));
    req->dNumber = x;
    req->wArgument = argument;
    req->wPriority = priority;
    GlobalUnlock(block);
    SendMessage(h_CALCWndCompute, message, code, MAKELPARAM(static_cast<WORD>(block), 0));
    // The block is movable and was unlocked for the receiver, so the earlier pointer may be stale
    // and it is locked afresh.
    req = static_cast<tagCOMPUTEREQ*>(GlobalLock(block));
    const Real result = req->dNumber;
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

void ComputeTest::New() { SendMessage(h_CALCWndCompute, kMsgNewOperand, 0, 0); }

// `current_` outlives the call, so a calculation may be split over several calls. In "2 + 3 =" the
// 2 goes out with the + request, 3 then replaces the answer, and = sends 3. An unknown token fails
// the test but the remaining ones still run.
Real ComputeTest::Keys(const std::string& keys)
{
    std::istringstream in(keys);
    std::string token;
    while (in >> token) {
        Real number;
        // The whole token must be read as a number: "10^x" and "1/x" begin with digits but go on
        // to the key table.
        if (qkt::ReadDecimal(token, &number) == token.size()) {
            New();
            current_ = number;
            continue;
        }
        const auto it = KeyMap().find(token);
        if (it == KeyMap().end()) {
            ADD_FAILURE() << "no key " << token;
            continue;
        }
        const Key& k = it->second;
        if (k.announce) New();
        // Only code 55 carries `fix_` as its argument; the other keys send 0.
        const WORD argument = k.code == 55 ? fix_ : 0;
        current_ = Ask(k.message, k.code, current_, k.priority, argument);
    }
    return current_;
}

std::string ComputeTest::Reports() const { return Join(reports_, false); }

std::string ComputeTest::AllReports() const { return Join(reports_, true); }

}  // namespace compute_test
