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
extern std::int16_t b_FixPendingPrg;  // FIX or SCI
extern std::int16_t b_GotoPendingPrg;  // in calculation mode: GOTO waits for its label
extern std::int16_t b_XeqPendingPrg;   // in calculation mode: XEQ waits for its label
extern std::int16_t b_LablPendingPrg;
extern std::int16_t b_ShiftLastPrg;    // the last key was a shift key

constexpr WORD kMaxSubDepth = 10;

// Sends the current line's listing text to the display (kMsgShowText).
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
void ResetProgramFile();

}  // namespace prg
