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
    bool announce;  // the display sends WM_USER+251 first
};

const std::map<std::string, Key>& KeyMap()
{
    static const std::map<std::string, Key> keys = {
        {"=", {WM_USER + 256, 4, 0, false}},     {"+", {WM_USER + 256, 5, 2, false}},
        {"-", {WM_USER + 256, 6, 2, false}},     {"*", {WM_USER + 256, 7, 3, false}},
        {"/", {WM_USER + 256, 8, 3, false}},     {"pow", {WM_USER + 256, 9, 4, false}},
        {")", {WM_USER + 256, 61, 0, true}},     {"mod", {WM_USER + 256, 11, 3, true}},
        {"and", {WM_USER + 256, 12, 3, true}},   {"or", {WM_USER + 256, 13, 3, true}},
        {"xor", {WM_USER + 256, 14, 3, true}},   {"(", {WM_USER + 255, 60, 0, false}},
        {"inpt", {WM_USER + 255, 56, 0, false}}, {"chs", {WM_USER + 255, 31, 6, true}},
        {"%chg", {WM_USER + 255, 35, 0, true}},  {"swap", {WM_USER + 255, 57, 0, true}},
        {"not", {WM_USER + 255, 15, 1, true}},   {"lsh", {WM_USER + 255, 16, 1, true}},
        {"rsh", {WM_USER + 255, 17, 1, true}},   {"sin", {WM_USER + 255, 20, 1, true}},
        {"cos", {WM_USER + 255, 21, 1, true}},   {"tan", {WM_USER + 255, 22, 1, true}},
        {"asin", {WM_USER + 255, 23, 1, true}},  {"acos", {WM_USER + 255, 24, 1, true}},
        {"atan", {WM_USER + 255, 25, 1, true}},  {"log", {WM_USER + 255, 26, 1, true}},
        {"ln", {WM_USER + 255, 27, 1, true}},    {"sqrt", {WM_USER + 255, 28, 1, true}},
        {"1/x", {WM_USER + 255, 29, 1, true}},   {"exp", {WM_USER + 255, 30, 1, true}},
        {"x2", {WM_USER + 255, 32, 1, true}},    {"10^x", {WM_USER + 255, 33, 1, true}},
        {"%", {WM_USER + 255, 34, 1, true}},     {"pi", {WM_USER + 255, 38, 1, true}},
        {"ip", {WM_USER + 255, 40, 1, true}},    {"fp", {WM_USER + 255, 41, 1, true}},
        {"abs", {WM_USER + 255, 54, 1, true}},   {"rnd", {WM_USER + 255, 55, 1, true}},
        {"ncr", {WM_USER + 255, 58, 1, true}},   {"npr", {WM_USER + 255, 59, 1, true}},
        {"n!", {WM_USER + 255, 225, 1, true}},   {"clrg", {WM_USER + 255, 204, 1, true}},
        {"cls", {WM_USER + 255, 43, 1, true}},   {"s+", {WM_USER + 255, 44, 1, true}},
        {"s-", {WM_USER + 255, 45, 1, true}},    {"xw", {WM_USER + 255, 46, 1, true}},
        {"mean", {WM_USER + 255, 47, 1, true}},  {"sdev", {WM_USER + 255, 48, 1, true}},
        {"xhat", {WM_USER + 255, 49, 1, true}},  {"yhat", {WM_USER + 255, 50, 1, true}},
        {"mb", {WM_USER + 255, 51, 1, true}},
    };
    return keys;
}

std::string Join(const std::vector<UINT>& reports, bool withAccepted)
{
    std::string out;
    for (UINT m : reports) {
        if (!withAccepted && m == WM_USER + 222) continue;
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
    if (message >= WM_USER + 200 && message < WM_USER + 300 && active_) {
        if (message == WM_USER + 202 && wParam == 56) {
            // The INPT key the compute window presses: the display answers
            // with a nested INPT request of its current number.
            if (active_->answerInpt_)
                active_->current_ = active_->Ask(WM_USER + 255, 56, active_->current_, 0);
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

void ComputeTest::New() { SendMessage(h_CALCWndCompute, WM_USER + 251, 0, 0); }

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
