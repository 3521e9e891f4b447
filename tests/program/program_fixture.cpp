#include "program/program_fixture.h"

#include <cstdio>
#include <cstring>

#include "program/program.h"

namespace program_test {

ProgramMemoryTest* ProgramMemoryTest::current = nullptr;

namespace {

LRESULT StandIn(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ProgramMemoryTest* t = ProgramMemoryTest::current;
    // System messages, such as those of creating the windows, lie below WM_USER and stay out of
    // the log.
    if (t == nullptr || message < WM_USER) return DefWindowProc(hWnd, message, wParam, lParam);
    const Received r{hWnd, message, wParam};
    t->received.push_back(r);
    // r is a local copy, so react may clear or extend received. It runs before the answers are
    // read and can therefore still change them.
    if (t->react) t->react(r);
    if (message == kMsgTestZero) return t->answerZero;
    if (message == kMsgTestLessEqual) return t->answerLessEqual;
    return 0;
}

}  // namespace

void ProgramMemoryTest::SetUp()
{
    // The module state first, while no platform holds a block of an earlier test.
    CALC_ResetAll();
    qkt::platform_start(&backend, &backend);
    current = this;
    WNDCLASS wc{};
    wc.lpfnWndProc = StandIn;
    wc.lpszClassName = "ProgramStandIn";
    ASSERT_NE(RegisterClass(&wc), 0);
    display = CreateWindow("ProgramStandIn", "display", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    face = CreateWindow("ProgramStandIn", "face", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    programWindow = CreateWindow("ProgramStandIn", "program", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    h_CALCWndDisplay = display;
    h_CALCWndDesk = face;
    h_CALCWndProgramm = programWindow;
}

void ProgramMemoryTest::TearDown()
{
    CALC_ResetProgramModule();
    // Cleared before the platform stops, so messages sent during the stop go to DefWindowProc.
    current = nullptr;
    qkt::platform_stop();
    CALC_ResetGlobals();
}

void ProgramMemoryTest::CreateMemory()
{
    prg::CreateProgramMemory();
    ASSERT_NE(h_InfoPrgm, 0u);
}

void ProgramMemoryTest::FillDigitLines(unsigned last)
{
    for (unsigned i = 1; i <= last; ++i) ASSERT_TRUE(CALC_INSERTLINE("Nbr", kMsgDigit, static_cast<WORD>(i % 16)));
}

tagPRGLINE ProgramMemoryTest::Line(WORD index)
{
    tagPRGLINE line;
    EXPECT_TRUE(CALC_ReadPrgLine(index, &line)) << "line " << index;
    return line;
}

std::string ProgramMemoryTest::Text(const tagPRGLINE& line, unsigned number)
{
    char text[kPrgTextSize];
    CALC_FormatPrgLine(line, number, text, sizeof text);
    return text;
}

std::string ProgramMemoryTest::Log() const
{
    std::string all;
    for (const Received& r : received) {
        const char* name = r.to == display ? "d" : r.to == face ? "f" : r.to == programWindow ? "p" : "?";
        char one[40];
        // A message WM_USER + 3 with wParam 7 to the display gives "d:3:7"; later entries are set
        // off by a space.
        std::snprintf(one, sizeof one, "%s%s:%u:%lu", all.empty() ? "" : " ", name, r.message - WM_USER,
                      static_cast<unsigned long>(r.wParam));
        all += one;
    }
    return all;
}

}  // namespace program_test
