// The display window: creation with its device context, picture and font held
// for its whole life, painting, the dispatch of every message it receives with
// the power checks of the keys, and the request to the compute window.
#include <cstring>

#include "display/display.h"
#include "display/display_state.h"
#include "frame/calc_globals.h"
#include "platform/extensions.h"

using namespace dsp;

namespace {


// The width of 13 matches the 13-pixel cells in which number_drawing.cpp places digits and signs.
// The pitch is fixed for the same reason: a font of another width would move the digits away from
// their separators.
HFONT CreateDisplayFont(int weight, const char* face)
{
    return CreateFont(24, 13, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      PROOF_QUALITY, FIXED_PITCH | FF_MODERN, face);
}

// WM_CREATE arrives before CALC_CreateChildWindow returns, so h_CALCWndDisplay does not name this
// window yet and the code here works with hWnd.
void OnCreate(HWND hWnd)
{
    h_CALCWndCurMaster = hWnd;
    d_TwoPow64 = 18446744073709551616.0;
    d_MaxInteger = d_TwoPow64 - 1;
    d_MinInteger = -d_TwoPow64;
    // Held until OnDestroy, so the font and background mode selected below stay in force for every
    // later drawing.
    h_DisplayDC = GetDC(hWnd);
    // A running program redraws the number on every line.
    qkt::platform_defer_drawing(h_DisplayDC);
    h_DisplayBmp = LoadBitmap(h_CALCInst, "DISPLAY");
    if (h_DisplayBmp == 0) CALC_ErrorBox(121, kModuleDisplay);
    if (GetObject(h_DisplayBmp, sizeof bm_Display, &bm_Display) == 0) CALC_ErrorBox(122, kModuleDisplay);
    h_MemDC = CreateCompatibleDC(h_DisplayDC);
    if (h_MemDC == 0) CALC_ErrorBox(123, kModuleDisplay);
    // The previous bitmap is kept because OnDestroy must select it back before the picture can be
    // deleted.
    h_OldBmp = SelectObject(h_MemDC, h_DisplayBmp);
    if (h_OldBmp == 0) CALC_ErrorBox(124, kModuleDisplay);
    h_DisplayFont = CreateDisplayFont(400, "calcfont");
    if (h_DisplayFont == 0) h_DisplayFont = CreateDisplayFont(800, "Digital");
    h_OldFont = SelectObject(h_DisplayDC, h_DisplayFont);
    w_OldBkMode = static_cast<WORD>(SetBkMode(h_DisplayDC, TRANSPARENT));
    // The first drawing comes last, once the picture, the font and both device contexts it uses
    // are in place.
    CALC_DISPLAYNUMBERTOSTRING(h_DisplayDC, d_CurrentNumber, w_NbEntier, ProfileValue.wFix,
                               ProfileValue.szBaseDisplay, "", TRUE);
    // A wPower of 65535 means that no power is counted, so no timer is needed. When the calculator
    // starts switched off, CALC_PROCESSCLEAR starts the timer as it turns it on.
    if (ProfileValue.bOn != 0 && ProfileValue.wPower != kNoPowerCount) SetTimer(hWnd, kTimerPower, kPowerTickMs, nullptr);
}

void OnDestroy(HWND hWnd)
{
    // GDI does not delete an object that is still selected into a device context, so the old
    // bitmap goes back in before the picture is deleted.
    SelectObject(h_MemDC, h_OldBmp);
    DeleteDC(h_MemDC);
    if (h_DisplayBmp != 0) DeleteObject(h_DisplayBmp);
    SetBkMode(h_DisplayDC, w_OldBkMode);
    // Selecting the old font back returns the display font, which is then free to be deleted.
    const HGDIOBJ font = SelectObject(h_DisplayDC, h_OldFont);
    if (font != 0) DeleteObject(font);
    ReleaseDC(hWnd, h_DisplayDC);
    // Nothing may draw through the released objects any more.
    h_MemDC = h_DisplayDC = 0;
    h_DisplayBmp = h_DisplayFont = 0;
    h_OldBmp = h_OldFont = 0;
    bm_Display = BITMAP{};
    // Ends the message loop, so destroying the display window ends the program.
    PostQuitMessage(0);
}

LRESULT OnPaint(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProfileValue.bOn == 0 || ProfileValue.bOpen == 0) return DefWindowProc(hWnd, message, wParam, lParam);
    // BeginPaint and EndPaint serve to validate the update region, without which WM_PAINT would
    // keep coming. The drawing itself goes through h_DisplayDC and always covers the whole
    // picture.
    PAINTSTRUCT ps{};
    BeginPaint(hWnd, &ps);
    // The picture is about to cover the status line. If its last state were still remembered,
    // ShowStatus would take it as already shown and skip it.
    ForgetStatusShown();
    BitBlt(h_DisplayDC, 0, 0, bm_Display.bmWidth, bm_Display.bmHeight, h_MemDC, 0, 0, SRCCOPY);
    // No erase is asked for, as the background has just been copied.
    CALC_WRITENUMBER(h_DisplayDC, sz_Display, FALSE);
    EndPaint(hWnd, &ps);
    return 0;
}

void OnShiftKey(WPARAM key)
{
    if (ProfileValue.bOn == 0) {
        MessageBox(h_CALCWndDesk, "Quorvel KT Calc is OFF", "Quorvel KT Calc", MB_OK);
        return;
    }
    ProfileValue.wEco = kEcoTicks;
    if (key == kBlueShift) {
        // A second press of the same shift cancels it and the other shift replaces it, so the two
        // are never set together. A key value that is neither clears both.
        b_BlueShift = b_BlueShift ? 0 : 1;
        b_YellowShift = 0;
    } else if (key == kYellowShift) {
        b_BlueShift = 0;
        b_YellowShift = b_YellowShift ? 0 : 1;
    } else {
        b_BlueShift = 0;
        b_YellowShift = 0;
    }
    CALC_DISPLAYSTATUS(h_DisplayDC);
}

void OnBlackKey(HWND hWnd, WORD code, LPARAM lParam)
{
    // The clear key must pass while the calculator is off, because CALC_PROCESSCLEAR is what sets
    // bOn back to 1.
    if (ProfileValue.bOn == 0 && code != kCodeClear) {
        if (ProfileValue.wPower == 0)
            MessageBox(h_CALCWndDesk, "Power of Quorvel Calc is Empty", "Quorvel Calc", MB_OK);
        else
            OffBox();
        return;
    }
    ProfileValue.wEco = kEcoTicks;
    CALC_PROCESSBLACKCMD(hWnd, code, lParam);
}

void OnShiftedKey(HWND hWnd, UINT message, WORD code, LPARAM lParam)
{
    if (ProfileValue.bOn == 0 && code != kCodeClear) {
        OffBox();
        return;
    }
    ProfileValue.wEco = kEcoTicks;
    // A shifted command ends a frozen message at once. OnBlackKey leaves the flag alone, since
    // CALC_PROCESSCLEAR reads it to keep the number behind an error text.
    b_DisplayFrozen = 0;
    if (message == kMsgBlue)
        CALC_PROCESSBLUECMD(hWnd, code, lParam);
    else
        CALC_PROCESSYELLOWCMD(hWnd, code, lParam);
}

void OnTimer(HWND hWnd, WPARAM id)
{
    switch (id) {
    case kTimerFreeze: FreezeTimerEnd(hWnd); break;
    case kTimerRun: RunBlink(); break;
    case kTimerPower: PowerTick(hWnd); break;
    case kTimerLowPower: LowPowerBlink(); break;
    default: break;
    }
}

}  // namespace

void CALC_INITDISPLAY(HWND hWndParent)
{
    h_CALCWndDisplay = CALC_CreateChildWindow("Display", CALC_WndProcDisplay, WS_CHILD | WS_VISIBLE, hWndParent, 80,
                                              kModuleDisplay);
}

LRESULT CALC_WndProcDisplay(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WORD code = static_cast<WORD>(wParam);
    // Keys and the tests a program makes draw the number themselves, when it
    // can wait; everything else may read or replace it.
    const bool key = (message >= kMsgShift && message <= kMsgYellow) || message == kMsgTestZero ||
                     message == kMsgTestLessEqual;
    if (!key) DrawPendingNumber();
    switch (message) {
    case WM_CREATE: OnCreate(hWnd); return 0;
    case WM_DESTROY: OnDestroy(hWnd); return 0;
    case WM_PAINT: return OnPaint(hWnd, message, wParam, lParam);
    // Nothing is erased here because OnPaint covers the background with the picture.
    case WM_ERASEBKGND: return 0;
    case WM_TIMER: OnTimer(hWnd, wParam); return 0;
    case WM_MOUSEMOVE:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: CALC_MouseToZoom(message, wParam, lParam); return 0;
    case kMsgShift: OnShiftKey(wParam); return 0;
    case kMsgDigit:
        ProfileValue.wEco = kEcoTicks;
        // There is no power check in this case: CALC_PROCESSNUMBER makes its own and shows the OFF
        // box.
        CALC_PROCESSNUMBER(hWnd, code);
        return 0;
    case kMsgBlack: OnBlackKey(hWnd, code, lParam); return 0;
    case kMsgBlue:
    case kMsgYellow: OnShiftedKey(hWnd, message, code, lParam); return 0;
    case kMsgTitle:
    case kMsgProgramMode:
    case kMsgShowText:
    case kMsgRunning:
    case kMsgTestZero:
    case kMsgTestLessEqual: return ProgramMessage(hWnd, message, wParam, lParam);
    default: break;
    }
    // This relies on the status messages having consecutive numbers. One inside the range that
    // ShowMessageText does not know is swallowed without effect.
    if (message >= kMsgErrorFunc && message <= kMsgAccepted) {
        ShowMessageText(hWnd, message);
        return 0;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// The request travels in a global memory block whose handle goes in lParam. The compute window
// answers by overwriting dNumber in the same block, and if no answer can be read the caller gets
// its own number back.
Real CALC_ASKCOMPUTE(Real dNumber, WORD wPriority, UINT wMessage, WORD wCode, LPARAM lParam)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DISCARDABLE, sizeof(tagCOMPUTEREQ));
    auto* request = block != 0 ? static_cast<tagCOMPUTEREQ*>(GlobalLock(block)) : nullptr;
    if (request == nullptr) {
        // No request can be made: the number stays as it is.
        if (block != 0) GlobalFree(block);
        CALC_ErrorBox(1719, kModuleDisplay);
        return dNumber;
    }
    request->dNumber = dNumber;
    // Only the low 16 bits of lParam reach the request: 0x12345 arrives as 0x2345.
    request->wArgument = LOWORD(static_cast<std::uintptr_t>(lParam));
    request->wPriority = wPriority;
    GlobalUnlock(block);

    // SendMessage returns only when the compute window has handled the request, so the block can
    // be read and freed right after it.
    SendMessage(h_CALCWndCompute, wMessage, wCode, MAKELPARAM(LOWORD(block), 0));

    Real result = dNumber;
    if (const auto* answer = static_cast<const tagCOMPUTEREQ*>(GlobalLock(block))) {
        result = answer->dNumber;
        GlobalUnlock(block);
    }
    GlobalFree(block);
    return result;
}

// Ends the entry but keeps d_CurrentNumber, so the number shown can still serve as an operand.
// FIX, SCI and HYP prefixes are not touched; a caller that wants them gone clears them itself, as
// CALC_TakeNumber does.
void CALC_RESETGLOBAL()
{
    b_PointEntered = 0;
    b_RclPending = 0;
    b_StoPending = 0;
    // Each typed decimal multiplies dBase by the base: in base 10, two decimals take it from 10 to
    // 1000. The next entry needs it back at 10.
    ProfileValue.dBase = ProfileValue.dBaseShift;
    w_NbEntier = 0;
    w_NbDecimal = 0;
    w_DisplayPage = 0;
    b_ExponentEntry = 0;
    w_ExponentDigits = 0;
    w_ExponentValue = 0;
    b_ExponentNegative = 0;
    b_SignedMantissa = 0;
}
