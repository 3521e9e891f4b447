// The display's state, its reset and its inspection, and the small pieces
// every display file uses.
#include "display/display_state.h"

#include <cstring>

#include "display/display.h"
#include "frame/calc_globals.h"

namespace dsp {

namespace {
// Both ends of the integer range start from this one value, so the definitions below and
// CALC_ResetDisplayModule cannot drift apart.
constexpr Real kTwoPow64 = 18446744073709551616.0;
}

Real d_CurrentNumber;
WORD w_NbEntier;
WORD w_NbDecimal;
std::int16_t b_PointEntered;
char sz_EntryText[kEntryTextSize];
std::int16_t b_FixPending;
std::int16_t b_SciPending;
std::int16_t b_HypPending;
std::int16_t b_ExponentEntry;
Real d_Mantissa;
WORD w_ExponentDigits;
WORD w_ExponentValue;
std::int16_t b_ExponentNegative;
std::int16_t b_SignedMantissa;
WORD w_SignedDecimals;
std::int16_t b_StoPending;
std::int16_t b_RclPending;
WORD w_StoOperator;
std::int16_t b_BlueShift;
std::int16_t b_YellowShift;
std::int16_t b_PendingOp;
WORD w_ParenCount;
std::int16_t b_InptPending;
std::int16_t b_LowPowerBlink;
std::int16_t b_LowPowerTimer;
std::int16_t b_PrgmMode;
std::int16_t b_RunBlink;
std::int16_t b_DisplayFrozen;
WORD w_DisplayPage;
// Only a starting value: CALC_WRITENUMBER replaces it with the real last page whenever it draws an
// integer-base number, and the point key wraps w_DisplayPage to 0 once it passes this.
WORD w_LastDisplayPage = 8;
Real d_TwoPow64 = kTwoPow64;
// 2^64 - 1 is the largest value of 64 binary digits. It differs from 2^64 only because Real is
// wider than a double, which would round it back up.
Real d_MaxInteger = kTwoPow64 - 1;
Real d_MinInteger = -kTwoPow64;
char sz_Display[kDisplaySize];
char sz_SavedDisplay[kDisplaySize];
HDC h_DisplayDC;
HDC h_MemDC;
HBITMAP h_DisplayBmp;
HGDIOBJ h_OldBmp;
BITMAP bm_Display;
HFONT h_DisplayFont;
HGDIOBJ h_OldFont;
WORD w_OldBkMode;
std::int16_t w_TextX = -1;
std::int16_t w_TextY = 4;

void CopyDisplayText(char* dst, const char* text)
{
    // The display text is read or replaced: what waits goes into it first.
    if (dst == sz_Display || text == sz_Display) DrawPendingNumber();
    // A null text counts as an empty one, so dst always ends up terminated.
    if (text == nullptr) text = "";
    if (dst == text) return;
    // Stops at 219 characters at most, which leaves the last of the 220 bytes for the terminator.
    std::size_t n = 0;
    while (n + 1 < kDisplaySize && text[n] != '\0') ++n;
    // memmove, because text may point into dst itself, for instance at a later part of sz_Display.
    std::memmove(dst, text, n);
    dst[n] = '\0';
}

void RedrawNumber(BOOL erase)
{
    // Shown as a result: the decimals come from wFix and there is no cursor. An entry in progress
    // passes w_NbDecimal and "_" instead.
    CALC_DISPLAYNUMBERTOSTRING(h_DisplayDC, d_CurrentNumber, w_NbEntier, ProfileValue.wFix,
                               ProfileValue.szBaseDisplay, "", erase);
}

bool DropHypPrefix()
{
    // Without a waiting prefix the status line is left alone, so callers can run this on every
    // key.
    if (!b_HypPending) return false;
    b_HypPending = 0;
    CALC_DISPLAYSTATUS(h_DisplayDC);
    return true;
}

void OffBox()
{
    MessageBox(h_CALCWndDesk, "Quorvel Calc is OFF", "Quorvel Calc", MB_OK);
}

void NotImplemented()
{
    MessageBox(h_CALCWndDesk, "Function not implemented", "Quorvel Calc", MB_OK);
    // The box is modal, so the shifts and their annunciators stay until the user has closed it.
    b_BlueShift = 0;
    b_YellowShift = 0;
    CALC_DISPLAYSTATUS(h_DisplayDC);
}

}  // namespace dsp

using namespace dsp;

DisplayView CALC_InspectDisplay()
{
    // sz_Display may lag behind d_CurrentNumber while a number waits, so it is brought up to date
    // before anything is copied.
    DrawPendingNumber();
    DisplayView v{};
    v.dCurrentNumber = d_CurrentNumber;
    v.szDisplay = sz_Display;
    v.blueShift = b_BlueShift != 0;
    v.yellowShift = b_YellowShift != 0;
    v.inptPending = b_InptPending != 0;
    v.pendingOp = b_PendingOp != 0;
    v.lowPowerBlink = b_LowPowerBlink != 0;
    v.prgmMode = b_PrgmMode != 0;
    v.runBlink = b_RunBlink != 0;
    v.displayFrozen = b_DisplayFrozen != 0;
    v.pointEntered = b_PointEntered != 0;
    v.fixPending = b_FixPending != 0;
    v.sciPending = b_SciPending != 0;
    v.hypPending = b_HypPending != 0;
    v.exponentEntry = b_ExponentEntry != 0;
    v.stoPending = b_StoPending != 0;
    v.rclPending = b_RclPending != 0;
    v.nbEntier = w_NbEntier;
    v.nbDecimal = w_NbDecimal;
    v.parenCount = w_ParenCount;
    v.displayPage = w_DisplayPage;
    v.lastDisplayPage = w_LastDisplayPage;
    v.stoOperator = w_StoOperator;
    return v;
}

// The handles are only zeroed here, not released. OnDestroy releases them and still needs their
// values, so this must not run while a display window exists.
void CALC_ResetDisplayModule()
{
    d_CurrentNumber = 0;
    w_NbEntier = 0;
    w_NbDecimal = 0;
    b_PointEntered = 0;
    // The entry text is read as a terminated string, so clearing its first byte empties it.
    sz_EntryText[0] = '\0';
    b_FixPending = 0;
    b_SciPending = 0;
    b_HypPending = 0;
    b_ExponentEntry = 0;
    d_Mantissa = 0;
    w_ExponentDigits = 0;
    w_ExponentValue = 0;
    b_ExponentNegative = 0;
    b_SignedMantissa = 0;
    w_SignedDecimals = 0;
    b_StoPending = 0;
    b_RclPending = 0;
    w_StoOperator = 0;
    b_BlueShift = 0;
    b_YellowShift = 0;
    b_PendingOp = 0;
    w_ParenCount = 0;
    b_InptPending = 0;
    b_LowPowerBlink = 0;
    b_LowPowerTimer = 0;
    b_PrgmMode = 0;
    b_RunBlink = 0;
    b_DisplayFrozen = 0;
    w_DisplayPage = 0;
    w_LastDisplayPage = 8;
    d_TwoPow64 = kTwoPow64;
    d_MaxInteger = kTwoPow64 - 1;
    d_MinInteger = -kTwoPow64;
    std::memset(sz_Display, 0, sizeof sz_Display);
    std::memset(sz_SavedDisplay, 0, sizeof sz_SavedDisplay);
    ForgetStatusShown();
    // A waiting number is dropped, not drawn, before the device context it would use is zeroed.
    ForgetPendingNumber();
    h_DisplayDC = 0;
    h_MemDC = 0;
    h_DisplayBmp = 0;
    h_OldBmp = 0;
    bm_Display = BITMAP{};
    h_DisplayFont = 0;
    h_OldFont = 0;
    w_OldBkMode = 0;
    w_TextX = -1;
    w_TextY = 4;
}
