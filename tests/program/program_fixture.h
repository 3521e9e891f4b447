// The program memory and the run loop on the platform, without the rest of the
// calculator: one recording window stands in for the display, the face and the
// program window, and answers the two program tests as it is told.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/calc_globals.h"
#include "program/program_state.h"
#include "shell/headless/headless_backend.h"

namespace program_test {

struct Received {
    HWND to;
    UINT message;
    WPARAM wParam;
};

class ProgramMemoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The block of the top line alone, as the program window makes it.
    void CreateMemory();
    // Lines 1..last as digit lines whose digit is the line number (mod 16).
    void FillDigitLines(unsigned last);
    static tagPRGLINE Line(WORD index);
    static std::string Text(const tagPRGLINE& line, unsigned number);

    // Every message the stand-ins received, as "to:message:wParam" (message
    // minus WM_USER) with the windows named d (display), f (face) and p
    // (program window).
    std::string Log() const;
    void ClearLog() { received.clear(); }

public:  // the stand-ins' window procedure reaches these
    qkt::HeadlessBackend backend;
    HWND display = 0, face = 0, programWindow = 0;
    // What the display answers to the tests x=0? and x<=y?.
    LRESULT answerZero = 0, answerLessEqual = 0;
    // Runs for every private message a stand-in receives, after it is logged.
    std::function<void(const Received&)> react;
    static ProgramMemoryTest* current;
    std::vector<Received> received;
};

}  // namespace program_test
