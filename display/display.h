// The display window: the calculator in calculation mode (entry, command
// planes, number text, status line, error texts, power).
#pragma once

#include "platform/platform.h"
#include "protocol/commands.h"
#include "protocol/messages.h"

// Registers the class "Display" and creates the window as a child of hWndParent.
void CALC_INITDISPLAY(HWND hWndParent);
LRESULT CALC_WndProcDisplay(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

long double CALC_ASKCOMPUTE(long double dNumber, WORD wPriority, UINT wMessage, WORD wCode, LPARAM lParam);
void CALC_RESETGLOBAL();

// Number entry.
BOOL CALC_PROCESSNUMBER(HWND hWnd, WORD digit);
BOOL CALC_PROCESSPOINT(BOOL* erase);
BOOL CALC_PROCESSBKSPACE(HWND hWnd);
BOOL CALC_PROCESSCLEAR(HWND hWnd, WORD code, BOOL* erase);
BOOL CALC_ASKHEXNUMBER(HWND hWndTarget, WORD code, long double base);
// E: the exponent of the number being typed (or of 1) follows. FALSE when refused.
BOOL CALC_PROCESSEXPONENT(HWND hWnd);
// +/- while an exponent is typed changes its sign: FALSE when no exponent is typed.
BOOL CALC_PROCESSEXPONENTSIGN();
// A number from outside (a paste) replaces the entry in progress and any
// prefix waiting for a digit: a new operand, shown as a result. FALSE, with
// nothing changed, when the calculator is off or the number too large to show.
BOOL CALC_TakeNumber(long double value);

// Command planes.
// The number bases and the entry limits that go with them.
struct CalcBaseMode {
    WORD code;
    const char* conversion;
    long double base;
    WORD maxNumber, maxDecimal, maxEntier;
};
inline constexpr CalcBaseMode kCalcBaseModes[] = {
    {kCodeDecimal, "f", 10.0L, 12, 11, 12},
    {kCodeHex, "lX", 16.0L, 16, 0, 16},
    {kCodeOctal, "lo", 8.0L, 22, 0, 22},
    {kCodeBinary, "lx", 2.0L, 64, 0, 64},
};

BOOL CALC_PROCESSBLACKCMD(HWND hWnd, WORD code, LPARAM lParam);
BOOL CALC_PROCESSBLUECMD(HWND hWnd, WORD code, LPARAM lParam);
BOOL CALC_PROCESSYELLOWCMD(HWND hWnd, WORD code, LPARAM lParam);

// Number text and drawing.
void CALC_DISPLAYNUMBERTOSTRING(HDC hDC, long double number, WORD width, WORD decimals,
                                const char* conversion, const char* suffix, BOOL erase);
WORD CALC_NUMBEROFDECIMAL(long double number, WORD decimals);
// True when number is too large to show in the current base (or no number).
bool CALC_NumberOverflows(long double number);
char* CALC_INSERTMILLIERSIGN(char* text);
int CALC_CVTNUMBERTOSTRING(char* output, long double number, WORD base, const char* suffix);
BOOL CALC_WRITENUMBER(HDC hDC, const char* text, BOOL erase);

// Status line.
BOOL CALC_DISPLAYSTATUS(HDC hDC);
// The battery full again (unless none is counted) and the low power over.
void CALC_NewBattery();
BOOL CALC_CLEARSTATUS(HDC hDC, int x, int y, int width, int height);

// What the display holds, for tools and tests (a copy; changes nothing).
struct DisplayView {
    long double dCurrentNumber;
    const char* szDisplay;  // valid until the next message to the display
    bool blueShift, yellowShift, inptPending, pendingOp, lowPowerBlink, prgmMode, runBlink;
    bool displayFrozen, pointEntered, fixPending, stoPending, rclPending;
    bool sciPending, hypPending, exponentEntry;
    unsigned nbEntier, nbDecimal, parenCount, displayPage, lastDisplayPage, stoOperator;
};
DisplayView CALC_InspectDisplay();

// Back to the state at program start (file statics of the display).
void CALC_ResetDisplayModule();
