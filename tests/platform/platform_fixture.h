// A fixture that starts the platform on the fake back-end, with a window class whose procedure records what it gets and lets a
// test put its own handling in front.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "fake_backend.h"

namespace qkt::test {

// One message as a window procedure got it.
struct Got {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the recording class. Top-level unless style has WS_CHILD.
    HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = 0, int id = 0);
    // The messages recorded so far with this number, in order.
    std::vector<Got> Of(UINT message) const;
    // GetMessage and DispatchMessage once; false at WM_QUIT.
    bool PumpOne(MSG* out = nullptr);
    // Takes and dispatches everything that is ready now, without waiting.
    void Drain();
    std::uint32_t ScreenPixel(int x, int y) const;
    // The pixels of one colour in a rectangle of the composed screen.
    int CountOnScreen(const RECT& r, std::uint32_t pixel) const;
    // The visible top-level windows, front to back.
    std::vector<HWND> TopLevels() const;
    // Registers a copy of "button" under name with proc in front; returns
    // the system button procedure.
    static WNDPROC RegisterButtonCopy(const char* name, WNDPROC proc);

    FakeBackend backend;
    std::vector<Got> log;
    // Runs in front of the default handling; return true when it handled the
    // message, with its result in *result.
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;

    static LRESULT Record(HWND, UINT, WPARAM, LPARAM);
    static PlatformTest* current;
};

}  // namespace qkt::test
