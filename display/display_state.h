// The display's own state, shared by the files of display/ only, and the
// handlers the window procedure dispatches to.
#pragma once

#include "number/real.h"
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "protocol/commands.h"
#include "protocol/messages.h"

namespace dsp {

constexpr std::size_t kDisplaySize = 220;  // bytes of sz_Display and sz_SavedDisplay

// How long the display's timers run.
constexpr UINT kFreezeMs = 1500;
constexpr UINT kPowerTickMs = 15000;
constexpr UINT kBlinkMs = 250;

constexpr WORD kEcoTicks = 16;
constexpr WORD kExponentDigits = 3;
constexpr int kDisplayCells = 13;  // character cells of the number text
constexpr WORD kNoPowerCount = 65535;
// The decimal display's range: above 1e307 or below -1e306 it overflows.
constexpr Real kDecimalAbove = Real::FromBits(0x43FA, 0xE3D8F9E563A198E5ULL);   // 1e307
constexpr Real kDecimalLargest = Real::FromBits(0x43F7, 0xB6472E511C81471EULL);  // 1e306

extern Real d_CurrentNumber;
extern WORD w_NbEntier;
extern WORD w_NbDecimal;
extern std::int16_t b_PointEntered;
// The digits and the point of the decimal number being typed, as typed: its
// value is the real nearest to them, however they were typed.
constexpr std::size_t kEntryTextSize = 48;
extern char sz_EntryText[kEntryTextSize];
extern std::int16_t b_FixPending;
extern std::int16_t b_SciPending;  // SCI was pressed; the next digit sets the decimals
extern std::int16_t b_HypPending;  // HYP was pressed; the next trigonometric key is hyperbolic
// The exponent of the number being typed, after E.
extern std::int16_t b_ExponentEntry;
extern Real d_Mantissa;             // the number typed before E
extern WORD w_ExponentDigits;       // 0..kExponentDigits
extern WORD w_ExponentValue;
extern std::int16_t b_ExponentNegative;
// +/- ended the entry of a decimal number: E right after it continues that
// number, with the decimals typed, as its mantissa.
extern std::int16_t b_SignedMantissa;
extern WORD w_SignedDecimals;
extern std::int16_t b_StoPending;
extern std::int16_t b_RclPending;
extern WORD w_StoOperator;
extern std::int16_t b_BlueShift;
extern std::int16_t b_YellowShift;
extern std::int16_t b_PendingOp;
extern WORD w_ParenCount;
extern std::int16_t b_InptPending;
extern std::int16_t b_LowPowerBlink;
extern std::int16_t b_LowPowerTimer;
extern std::int16_t b_PrgmMode;
extern std::int16_t b_RunBlink;
extern std::int16_t b_DisplayFrozen;
extern WORD w_DisplayPage;
extern WORD w_LastDisplayPage;
extern Real d_TwoPow64;
extern Real d_MaxInteger;
extern Real d_MinInteger;
extern char sz_Display[kDisplaySize];
extern char sz_SavedDisplay[kDisplaySize];
extern HDC h_DisplayDC;
extern HDC h_MemDC;
extern HBITMAP h_DisplayBmp;
extern HGDIOBJ h_OldBmp;
extern BITMAP bm_Display;
extern HFONT h_DisplayFont;
extern HGDIOBJ h_OldFont;
extern WORD w_OldBkMode;
extern std::int16_t w_TextX;
extern std::int16_t w_TextY;

// Copies text into dst (kDisplaySize bytes), cut to fit.
void CopyDisplayText(char* dst, const char* text);

// What the status line shows: the annunciators of the flags of
// status_line.cpp in their order, the angle unit, the base and the program
// annunciator; all clear while off.
constexpr std::size_t kFlagAnnunciatorCount = 6;
struct StatusShown {
    HDC dc = 0;
    bool on = false;
    bool flags[kFlagAnnunciatorCount] = {};
    WORD angle = 0;
    Real base = 0;
    bool program = false;

    bool operator==(const StatusShown&) const = default;
};
StatusShown StatusNow();
// Draws the status line as state has it, unless it shows that already and
// nothing may have drawn over it since.
void ShowStatus(const StatusShown& state);
// The status line is drawn again at its next redraw, changed or not.
void ForgetStatusShown();

// The decimal number text is formatted and drawn when someone may look
// (number_pending.cpp): a frame, a read of the screen or of the display's
// state, or any other drawing. WaitToDraw takes the place of formatting and
// drawing now, when it can wait (true), or draws what waits first (false).
bool WaitToDraw(Real number, WORD width, WORD decimals, const char* suffix, BOOL erase);
void DrawPendingNumber();
// The status line that the waiting number draws, nullptr when none waits.
const StatusShown* PendingStatus();
void ForgetPendingNumber();
// Draws a decimal display text (intermediate form) with the given signs.
void DrawDecimalText(const char* text, char millierSign, char decimalSign);

// The standard redraw of the current number with the current format.
void RedrawNumber(BOOL erase);

// Ends a waiting HYP prefix: true when one was waiting.
bool DropHypPrefix();

// Boxes of the display, owned by the face.
void OffBox();
void NotImplemented();

// Status messages kMsgFirstStatus .. kMsgLastStatus.
void ShowMessageText(HWND hWnd, UINT message);

// Timers.
void FreezeTimerEnd(HWND hWnd);
void PowerTick(HWND hWnd);
void LowPowerBlink();
void RunBlink();

// Program side: kMsgTitle .. kMsgRunning, kMsgTestZero, kMsgTestLessEqual.
LRESULT ProgramMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace dsp
