// Program memory: one movable block of 30-byte lines, the top line first,
// with insertion after the current line and deletion of the current line.
// A block that cannot be had or resized leaves the previous one in place and
// the operation undone.
#include <cstring>

#include "frame/calc_globals.h"
#include "program/program_state.h"

HGLOBAL h_InfoPrgm;
WORD w_IdxMaxPrgLine;
WORD w_IdxCurPrgLine;
WORD w_CptSubPrg;
double d_VersionPrg = 1.0;

namespace prg {
ReAllocFn ReAllocBlock = GlobalReAlloc;
}  // namespace prg

namespace {

constexpr UINT kBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;

constexpr std::size_t BlockBytes(unsigned lastLine) { return (static_cast<std::size_t>(lastLine) + 1) * kPrgLineSize; }

// The block, locked, when it holds every line up to w_IdxMaxPrgLine.
tagPRGLINE* LockLines()
{
    if (h_InfoPrgm == 0 || GlobalSize(h_InfoPrgm) < BlockBytes(w_IdxMaxPrgLine)) return nullptr;
    return static_cast<tagPRGLINE*>(GlobalLock(h_InfoPrgm));
}

void UnlockLines() { GlobalUnlock(h_InfoPrgm); }

// An index from elsewhere (a file, a return address) may point past the end.
void KeepCurrentInRange()
{
    if (w_IdxCurPrgLine > w_IdxMaxPrgLine) w_IdxCurPrgLine = w_IdxMaxPrgLine;
}

void CopyLabel(char* field, const char* label)
{
    // The bytes after the NUL keep what was there: a line inserted in the
    // middle may carry rests of the label it replaced.
    const std::size_t n = label != nullptr ? strnlen(label, sizeof(tagPRGLINE::szLabel) - 1) : 0;
    if (n > 0) std::memcpy(field, label, n);
    field[n] = '\0';
}

// A new block of the top line alone, or 0.
HGLOBAL NewTopLineBlock()
{
    const HGLOBAL block = GlobalAlloc(kBlockFlags, BlockBytes(0));
    if (block == 0) return 0;
    auto* lines = static_cast<tagPRGLINE*>(GlobalLock(block));
    if (lines == nullptr) {
        GlobalFree(block);
        return 0;
    }
    CALC_SetTopLine(&lines[0]);
    GlobalUnlock(block);
    return block;
}

}  // namespace

void CALC_SetTopLine(tagPRGLINE* line)
{
    std::memset(line, 0, sizeof *line);
    line->dVersion = d_VersionPrg;
    line->wMsg1 = kMsgBlue;
    line->wCode1 = kCodeProgramMode;
}

void CALC_SHIFTLINESUP(tagPRGLINE* lines)
{
    for (unsigned i = w_IdxMaxPrgLine; i > w_IdxCurPrgLine; --i) std::memcpy(&lines[i], &lines[i - 1], kPrgLineSize);
}

void CALC_SHIFTLINESDOWN(tagPRGLINE* lines)
{
    for (unsigned i = w_IdxCurPrgLine + 1u; i <= w_IdxMaxPrgLine; ++i) std::memcpy(&lines[i], &lines[i + 1], kPrgLineSize);
}

BOOL CALC_INSERTLINE(const char* label, WORD msg, WORD code)
{
    if (w_IdxMaxPrgLine > kPrgMaxLineIndex) {
        SendMessage(h_CALCWndProgramm, kMsgErrorFull, 0, 0);
        return FALSE;
    }
    KeepCurrentInRange();
    const HGLOBAL grown = h_InfoPrgm != 0 ? prg::ReAllocBlock(h_InfoPrgm, BlockBytes(w_IdxMaxPrgLine + 1u), kBlockFlags) : 0;
    if (grown == 0) {
        CALC_ErrorBox(733, kModuleProgram);
        return FALSE;
    }
    h_InfoPrgm = grown;
    b_Saved = 0;
    w_IdxMaxPrgLine += 1;
    w_IdxCurPrgLine += 1;
    tagPRGLINE* lines = LockLines();
    if (lines == nullptr) return FALSE;
    if (w_IdxCurPrgLine < w_IdxMaxPrgLine) CALC_SHIFTLINESUP(lines);
    tagPRGLINE& line = lines[w_IdxCurPrgLine];
    line.dVersion = d_VersionPrg;
    CopyLabel(line.szLabel, label);
    line.wMsg1 = msg;
    line.wCode1 = code;
    line.wMsg2 = line.wCode2 = line.wMsg3 = line.wCode3 = 0;
    UnlockLines();
    return TRUE;
}

void CALC_DELETELINE(WORD /*line*/)
{
    KeepCurrentInRange();
    if (w_IdxCurPrgLine == 0) return;
    tagPRGLINE* lines = LockLines();
    if (lines == nullptr) return;
    // Kept until the block has shrunk, so that a failed resize can be undone.
    const tagPRGLINE removed = lines[w_IdxCurPrgLine];
    const std::int16_t wasSaved = b_Saved;
    b_Saved = 0;
    w_IdxCurPrgLine -= 1;
    w_IdxMaxPrgLine -= 1;
    CALC_SHIFTLINESDOWN(lines);
    UnlockLines();

    const HGLOBAL shrunk = prg::ReAllocBlock(h_InfoPrgm, BlockBytes(w_IdxMaxPrgLine), kBlockFlags);
    if (shrunk != 0) {
        h_InfoPrgm = shrunk;
        return;
    }
    CALC_ErrorBox(782, kModuleProgram);
    w_IdxMaxPrgLine += 1;
    w_IdxCurPrgLine += 1;
    if ((lines = LockLines()) != nullptr) {
        CALC_SHIFTLINESUP(lines);
        lines[w_IdxCurPrgLine] = removed;
        UnlockLines();
    }
    b_Saved = wasSaved;
}

BOOL CALC_ReadPrgLine(WORD index, tagPRGLINE* out)
{
    std::memset(out, 0, sizeof *out);
    if (index > w_IdxMaxPrgLine) return FALSE;
    const tagPRGLINE* lines = LockLines();
    if (lines == nullptr) return FALSE;
    std::memcpy(out, &lines[index], kPrgLineSize);
    UnlockLines();
    return TRUE;
}

BOOL CALC_WritePrgLine(WORD index, const tagPRGLINE* line)
{
    if (index > w_IdxMaxPrgLine) return FALSE;
    tagPRGLINE* lines = LockLines();
    if (lines == nullptr) return FALSE;
    std::memcpy(&lines[index], line, kPrgLineSize);
    UnlockLines();
    return TRUE;
}

namespace prg {

WORD NextLine(WORD line) { return line >= w_IdxMaxPrgLine ? 0 : static_cast<WORD>(line + 1); }

WORD PreviousLine(WORD line)
{
    if (line > w_IdxMaxPrgLine) return w_IdxMaxPrgLine;
    return line == 0 ? w_IdxMaxPrgLine : static_cast<WORD>(line - 1);
}

bool FindLabel(WORD label, WORD* found)
{
    const tagPRGLINE* lines = LockLines();
    if (lines == nullptr) return false;
    bool hit = false;
    for (unsigned i = 0; i <= w_IdxMaxPrgLine && !hit; ++i) {
        if (lines[i].wCode1 == kCodeLabel && lines[i].wCode2 == label) {
            *found = static_cast<WORD>(i);
            hit = true;
        }
    }
    UnlockLines();
    return hit;
}

void CreateProgramMemory()
{
    if (h_InfoPrgm != 0) return;
    const HGLOBAL block = GlobalAlloc(kBlockFlags, BlockBytes(w_IdxMaxPrgLine));
    auto* lines = block != 0 ? static_cast<tagPRGLINE*>(GlobalLock(block)) : nullptr;
    if (lines == nullptr) {
        if (block != 0) GlobalFree(block);
        CALC_ErrorBox(86, kModuleProgram);
        return;
    }
    CALC_SetTopLine(&lines[w_IdxMaxPrgLine]);
    GlobalUnlock(block);
    h_InfoPrgm = block;
    KeepCurrentInRange();
}

bool ClearProgramMemory()
{
    // The new block first: without it the old program stays.
    const HGLOBAL block = NewTopLineBlock();
    if (block == 0) {
        CALC_ErrorBox(631, kModuleProgram);
        return false;
    }
    if (h_InfoPrgm != 0) GlobalFree(h_InfoPrgm);
    h_InfoPrgm = block;
    b_Saved = 1;
    w_IdxMaxPrgLine = 0;
    w_IdxCurPrgLine = 0;
    w_CptSubPrg = 0;
    return true;
}

void FreeProgramMemory()
{
    if (h_InfoPrgm != 0) GlobalFree(h_InfoPrgm);
    h_InfoPrgm = 0;
}

void ResetProgramMemory()
{
    FreeProgramMemory();
    ReAllocBlock = GlobalReAlloc;
    AllocBlock = GlobalAlloc;
    w_IdxMaxPrgLine = 0;
    w_IdxCurPrgLine = 0;
    w_CptSubPrg = 0;
    d_VersionPrg = 1.0;
    b_Saved = 1;
}

}  // namespace prg
