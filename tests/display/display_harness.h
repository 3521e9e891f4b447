// Runs the display window on the platform with stand-ins for its partners:
// a face that records its messages and presses the shift and clear keys it is
// sent, a compute window that records every request and answers it, and
// recording program and main windows. Time is a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/display.h"
#include "fake_backend.h"
#include "frame/calc_globals.h"

namespace display_test {

// One message that reached a stand-in; for requests also the block's fields.
struct Sent {
    UINT message;
    WPARAM wParam;
    Real number;
    WORD argument, priority;
};

class DisplayWindowTest : public ::testing::Test {
protected:
    static constexpr int kDisplayX = 10, kDisplayY = 10;  // the display on the screen

    void SetUp() override;
    void TearDown() override;

    // Creates the windows with the settings as they stand in ProfileValue
    // (the fixture starts from the defaults, switched on and open).
    void Start();

    // Keys as the face sends them.
    void Digit(WORD d);
    void Digits(const std::string& digits);
    void Black(WORD code, LPARAM lParam = 0);
    void Blue(WORD code);
    void Yellow(WORD code);
    void Shift(WPARAM key);  // kBlueShift or kYellowShift
    void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Lets virtual time pass, delivering the timers that fall due.
    void Wait(std::uint64_t ms);

    static std::string Text();
    static DisplayView View() { return CALC_InspectDisplay(); }

    // The requests the compute window received, as "251 256:5/2@2" (message
    // minus WM_USER, ":code", "/priority", "@operand" for block requests).
    std::string Requests() const;
    void ClearRecords();
    std::string FaceMessages() const;  // "270 271 cmd:3018 …"

    // Pixels of the display window, and checks against the font and picture.
    std::uint32_t Pixel(int x, int y) const;
    bool GlyphAt(unsigned char ch, int x, int y) const;  // every pixel of the glyph is drawn
    bool ShowsPicture(int x, int y, int width, int height, int pictureY) const;
    // The decimal number the LCD's 13 cells show, read glyph by glyph from the
    // pixels, in the display text's own form: '+' for the blank first cell and
    // the unwritten sign of an exponent, ',' and '.' for the user's thousands
    // and decimal signs; '?' for a cell that is no glyph of the font.
    std::string LcdNumber() const;

    qkt::test::FakeBackend backend_;
    HWND face_ = 0, compute_ = 0, program_ = 0, main_ = 0, zoom_ = 0;
    std::vector<Sent> computeLog_, faceLog_, programLog_, mainLog_, zoomLog_;
    // The compute window's answer to a block request.
    std::function<Real(UINT message, WPARAM code, Real x)> answer_;
    LRESULT testAnswer_ = 0;  // result of kMsgComputeTestZero and kMsgComputeTestLessEqual

private:
    static LRESULT RecorderProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static DisplayWindowTest* active_;
};

}  // namespace display_test
