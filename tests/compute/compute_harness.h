// Drives the compute window directly, as the display would: a tiny back-end,
// a recording window as key master, and request blocks in global memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/compute.h"
#include "fake_backend.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace compute_test {

class ComputeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One request with its own block; returns the number written back.
    Real Ask(UINT message, WPARAM code, Real x, WORD priority, WORD argument = 0);
    void New();
    // Keys as the display sends them: a number starts a fresh operand, an
    // operator or function name makes its request with the current number
    // and shows the result. Returns the number shown at the end.
    Real Keys(const std::string& keys);
    // The reports the compute window sent to the key master, except the
    // accepted-calculation notice 222, as "214 218" (numbers minus WM_USER).
    std::string Reports() const;
    // Every report, 222 included.
    std::string AllReports() const;
    void ClearReports() { reports_.clear(); }

    qkt::test::FakeBackend backend_;
    HWND master_ = 0;
    Real current_ = 0.0_r;  // the number the display shows
    WORD fix_ = 4;                // FIX decimals the display passes with RND
    bool answerInpt_ = true;      // the key master presses INPT when asked

private:
    static LRESULT MasterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static ComputeTest* active_;
    std::vector<UINT> reports_;
};

}  // namespace compute_test
