#include "compute_harness.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace compute_test {

ComputeTest* ComputeTest::active_ = nullptr;

namespace {

struct Key {
    UINT message;
    WORD code;
    WORD priority;
    bool announce;  // the display sends kMsgNewOperand first
};

const std::map<std::string, Key>& KeyMap()
{
    static const std::map<std::string, Key> keys = {
        {"=", {kMsgTwoOp, 4, 0, false}},     {"+", {kMsgTwoOp, 5, 2, false}},
        {"-", {kMsgTwoOp, 6, 2, false}},     {"*", {kMsgTwoOp, 7, 3, false}},
        {"/", {kMsgTwoOp, 8, 3, false}},     {"pow", {kMsgTwoOp, 9, 4, false}},
        {")", {kMsgTwoOp, 61, 0, true}},     {"mod", {kMsgTwoOp, 11, 3, true}},
        {"and", {kMsgTwoOp, 12, 3, true}},   {"or", {kMsgTwoOp, 13, 3, true}},
        {"xor", {kMsgTwoOp, 14, 3, true}},   {"(", {kMsgOneOp, 60, 0, false}},
        {"inpt", {kMsgOneOp, 56, 0, false}}, {"chs", {kMsgOneOp, 31, 6, true}},
        {"%chg", {kMsgOneOp, 35, 0, true}},  {"swap", {kMsgOneOp, 57, 0, true}},
        {"not", {kMsgOneOp, 15, 1, true}},   {"lsh", {kMsgOneOp, 16, 1, true}},
        {"rsh", {kMsgOneOp, 17, 1, true}},   {"sin", {kMsgOneOp, 20, 1, true}},
        {"cos", {kMsgOneOp, 21, 1, true}},   {"tan", {kMsgOneOp, 22, 1, true}},
        {"asin", {kMsgOneOp, 23, 1, true}},  {"acos", {kMsgOneOp, 24, 1, true}},
        {"atan", {kMsgOneOp, 25, 1, true}},  {"log", {kMsgOneOp, 26, 1, true}},
        {"ln", {kMsgOneOp, 27, 1, true}},    {"sqrt", {kMsgOneOp, 28, 1, true}},
        {"1/x", {kMsgOneOp, 29, 1, true}},   {"exp", {kMsgOneOp, 30, 1, true}},
        {"x2", {kMsgOneOp, 32, 1, true}},    {"10^x", {kMsgOneOp, 33, 1, true}},
        {"%", {kMsgOneOp, 34, 1, true}},     {"pi", {kMsgOneOp, 38, 1, true}},
        {"ip", {kMsgOneOp, 40, 1, true}},    {"fp", {kMsgOneOp, 41, 1, true}},
        {"abs", {kMsgOneOp, 54, 1, true}},   {"rnd", {kMsgOneOp, 55, 1, true}},
        {"ncr", {kMsgOneOp, 58, 1, true}},   {"npr", {kMsgOneOp, 59, 1, true}},
        {"n!", {kMsgOneOp, 225, 1, true}},   {"clrg", {kMsgOneOp, 204, 1, true}},
        {"cls", {kMsgOneOp, 43, 1, true}},   {"s+", {kMsgOneOp, 44, 1, true}},
        {"s-", {kMsgOneOp, 45, 1, true}},    {"xw", {kMsgOneOp, 46, 1, true}},
        {"mean", {kMsgOneOp, 47, 1, true}},  {"sdev", {kMsgOneOp, 48, 1, true}},
        {"xhat", {kMsgOneOp, 49, 1, true}},  {"yhat", {kMsgOneOp, 50, 1, true}},
        {"mb", {kMsgOneOp, 51, 1, true}},
    };
    return keys;
}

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
    h_CALCWndCurMaster = master_;
    h_CALCWndDisplay = master_;
    CALC_INITCOMPUTE(master_);
    ASSERT_NE(h_CALCWndCompute, 0u);
}

void ComputeTest::TearDown()
{
    qkt::platform_stop();
    active_ = nullptr;
    CALC_ResetGlobals();
    CALC_ResetComputeModule();
}

LRESULT ComputeTest::MasterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= kMsgShift && message <= kMsgZoomHide && active_) {
        if (message == kMsgBlack && wParam == 56) {
            // The INPT key the compute window presses: the display answers
            // with a nested INPT request of its current number.
            if (active_->answerInpt_)
                active_->current_ = active_->Ask(kMsgOneOp, 56, active_->current_, 0);
            return 0;
        }
        active_->reports_.push_back(message);
        return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

long double ComputeTest::Ask(UINT message, WPARAM code, long double x, WORD priority, WORD argument)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DISCARDABLE, sizeof(tagCOMPUTEREQ));
    EXPECT_NE(block, 0u);
    auto* req = static_cast<tagCOMPUTEREQ*>(GlobalLock(block));
    req->dNumber = x;
    req->wArgument = argument;
    req->wPriority = priority;
    GlobalUnlock(block);
    SendMessage(h_CALCWndCompute, message, code, MAKELPARAM(static_cast<WORD>(block), 0));
    req = static_cast<tagCOMPUTEREQ*>(GlobalLock(block));
    const long double result = req->dNumber;
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

void ComputeTest::New() { SendMessage(h_CALCWndCompute, kMsgNewOperand, 0, 0); }

long double ComputeTest::Keys(const std::string& keys)
{
    std::istringstream in(keys);
    std::string token;
    while (in >> token) {
        char* end = nullptr;
        const long double number = std::strtold(token.c_str(), &end);
        if (end && *end == '\0' && end != token.c_str()) {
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
        const WORD argument = k.code == 55 ? fix_ : 0;
        current_ = Ask(k.message, k.code, current_, k.priority, argument);
    }
    return current_;
}

std::string ComputeTest::Reports() const { return Join(reports_, false); }

std::string ComputeTest::AllReports() const { return Join(reports_, true); }

}  // namespace compute_test
