// The program window's own state and the helpers its files share. Internal to
// program/.
#pragma once

#include <cstdint>

#include "program/program.h"

namespace prg {

// The flags of the program-mode keys.
extern std::int16_t b_EditModePrg;    // program mode is on
extern std::int16_t b_StoPendingPrg;  // the current line waits for its argument
extern std::int16_t b_RclPendingPrg;
extern std::int16_t b_FixPendingPrg;
extern std::int16_t b_GotoPendingPrg;  // in calculation mode: GOTO waits for its label
extern std::int16_t b_XeqPendingPrg;   // in calculation mode: XEQ waits for its label
extern std::int16_t b_LablPendingPrg;
extern std::int16_t b_ShiftLastPrg;    // the last key was a shift key

// The key messages of the three planes and the digits.
constexpr UINT kMsgShift = WM_USER + 200;
constexpr UINT kMsgDigit = WM_USER + 201;
constexpr UINT kMsgBlack = WM_USER + 202;
constexpr UINT kMsgBlue = WM_USER + 203;
constexpr UINT kMsgYellow = WM_USER + 204;
// To the display.
constexpr UINT kMsgTitle = WM_USER + 210;
constexpr UINT kMsgProgramMode = WM_USER + 211;
constexpr UINT kMsgShowText = WM_USER + 212;
constexpr UINT kMsgRunning = WM_USER + 213;
constexpr UINT kMsgTestZero = WM_USER + 223;
constexpr UINT kMsgTestLessEqual = WM_USER + 224;
// Error reports.
constexpr UINT kMsgErrorLabel = WM_USER + 216;
constexpr UINT kMsgErrorFull = WM_USER + 219;
constexpr UINT kMsgErrorSub = WM_USER + 220;
// To the face.
constexpr UINT kMsgLockKeys = WM_USER + 270;
constexpr UINT kMsgUnlockKeys = WM_USER + 271;

constexpr WORD kBlueShiftKey = 390;
constexpr WORD kYellowShiftKey = 391;

// Command codes the program window acts on.
constexpr WORD kCodeClear = 1;
constexpr WORD kCodeFix = 2;
constexpr WORD kCodeBackspace = 39;
constexpr WORD kCodeShow = 53;
constexpr WORD kCodeInpt = 56;
constexpr WORD kCodeRunStop = 100;
constexpr WORD kCodeProgramMode = 101;  // also the first key of the top line
constexpr WORD kCodeReturn = 102;
constexpr WORD kCodeLoad = 103;
constexpr WORD kCodeStepForward = 105;
constexpr WORD kCodeStepBack = 106;
constexpr WORD kCodeClearProgram = 107;
constexpr WORD kCodeGoto = 108;
constexpr WORD kCodeLabel = 109;
constexpr WORD kCodeXeq = 110;
constexpr WORD kCodeTestLessEqual = 111;
constexpr WORD kCodeTestZero = 112;
constexpr WORD kCodeRecall = 200;
constexpr WORD kCodeStore = 201;

constexpr WORD kLargestDigit = 15;
constexpr WORD kMaxSubDepth = 10;

inline bool IsStoreOperator(WORD code) { return code >= 5 && code <= 8; }

// Sends the current line's listing text to the display (WM_USER+212).
void ShowCurrentLine(WPARAM showNumberAfter = 0);
// The line after / before the current one, wrapping at both ends.
WORD NextLine(WORD line);
WORD PreviousLine(WORD line);
// The first LABL line of that label; false when there is none.
bool FindLabel(WORD label, WORD* line);

// Program memory at creation of the window, cleared, freed at its destruction.
void CreateProgramMemory();
bool ClearProgramMemory();
void FreeProgramMemory();

// Runs: started by R/S, and by XEQ at its LABL line.
void RunFromRunStop();
void RunFromXeq(WORD labelLine);
// A line's keys are being replayed: a step or an XEQ start from such a key
// would execute the same line again and again.
bool ReplayingKeys();

// Resizes the program block; tests replace it to make a resize fail.
using ReAllocFn = HGLOBAL (*)(HGLOBAL mem, std::size_t bytes, UINT flags);
extern ReAllocFn ReAllocBlock;
// The first block of a load; tests replace it to make the allocation fail.
using AllocFn = HGLOBAL (*)(UINT flags, std::size_t bytes);
extern AllocFn AllocBlock;

void ResetProgramMemory();
void ResetProgramKeys();
void ResetRunLoop();
void ResetFileDialog();

}  // namespace prg
