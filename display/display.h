// The display window: the calculator in calculation mode (entry, command
// planes, number text, status line, error texts, power).
#pragma once

#include "number/real.h"
#include "platform/platform.h"
#include "protocol/commands.h"
#include "protocol/messages.h"

// Registers the class "Display" and creates the window as a child of hWndParent.
void CALC_INITDISPLAY(HWND hWndParent);
LRESULT CALC_WndProcDisplay(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

Real CALC_ASKCOMPUTE(Real dNumber, WORD wPriority, UINT wMessage, WORD wCode, LPARAM lParam);
void CALC_RESETGLOBAL();

// Number entry.
BOOL CALC_PROCESSNUMBER(HWND hWnd, WORD digit);
BOOL CALC_PROCESSPOINT(BOOL* erase);
BOOL CALC_PROCESSBKSPACE(HWND hWnd);
BOOL CALC_PROCESSCLEAR(HWND hWnd, WORD code, BOOL* erase);
BOOL CALC_ASKHEXNUMBER(HWND hWndTarget, WORD code, Real base);
// E: the exponent of the number being typed (or of 1) follows. FALSE when refused.
BOOL CALC_PROCESSEXPONENT(HWND hWnd);
// +/- while an exponent is typed changes its sign: FALSE when no exponent is typed.
BOOL CALC_PROCESSEXPONENTSIGN();
// A number from outside (a paste) replaces the entry in progress and any
// prefix waiting for a digit: a new operand, shown as a result. FALSE, with
// nothing changed, when the calculator is off or the number too large to show.
BOOL CALC_TakeNumber(Real value);

// Command planes.
// The number bases and the entry limits that go with them.
struct CalcBaseMode {
    WORD code;
    const char* conversion;
    Real base;
    WORD maxNumber, maxDecimal, maxEntier;
};
inline constexpr CalcBaseMode kCalcBaseModes[] = {
    {kCodeDecimal, "f", 10, 12, 11, 12},
    {kCodeHex, "lX", 16, 16, 0, 16},
    {kCodeOctal, "lo", 8, 22, 0, 22},
    {kCodeBinary, "lx", 2, 64, 0, 64},
};

BOOL CALC_PROCESSBLACKCMD(HWND hWnd, WORD code, LPARAM lParam);
BOOL CALC_PROCESSBLUECMD(HWND hWnd, WORD code, LPARAM lParam);
BOOL CALC_PROCESSYELLOWCMD(HWND hWnd, WORD code, LPARAM lParam);

// Number text and drawing.
void CALC_DISPLAYNUMBERTOSTRING(HDC hDC, Real number, WORD width, WORD decimals,
                                const char* conversion, const char* suffix, BOOL erase);
// True when number is too large to show in the current base (or no number).
bool CALC_NumberOverflows(Real number);
char* CALC_INSERTMILLIERSIGN(char* text);
int CALC_CVTNUMBERTOSTRING(char* output, Real number, WORD base, const char* suffix);
BOOL CALC_WRITENUMBER(HDC hDC, const char* text, BOOL erase);

// Status line.
BOOL CALC_DISPLAYSTATUS(HDC hDC);
// The battery full again (unless none is counted) and the low power over.
void CALC_NewBattery();
BOOL CALC_CLEARSTATUS(HDC hDC, int x, int y, int width, int height);

// What the display holds, for tools and tests (a copy; changes nothing).
struct DisplayView {
    Real dCurrentNumber;
    const char* szDisplay;  // valid until the next message to the display
    bool blueShift, yellowShift, inptPending, pendingOp, lowPowerBlink, prgmMode, runBlink;
    bool displayFrozen, pointEntered, fixPending, stoPending, rclPending;
    bool sciPending, hypPending, exponentEntry;
    unsigned nbEntier, nbDecimal, parenCount, displayPage, lastDisplayPage, stoOperator;
};
DisplayView CALC_InspectDisplay();

// Back to the state at program start (file statics of the display).
void CALC_ResetDisplayModule();
