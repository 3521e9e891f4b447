// The keys that reach the program window. In program mode they become program
// lines: one key a line, the argument keys (register, FIX digit, label, STO
// operator) completing the line of the key before. In calculation mode only
// the program keys arrive: R/S, XEQ and GOTO with their label, the step keys,
// RTN, END and clearing the program.
#include "display/display.h"
#include "frame/calc_globals.h"
#include "program/program_state.h"

namespace prg {
std::int16_t b_EditModePrg;
std::int16_t b_StoPendingPrg;
std::int16_t b_RclPendingPrg;
std::int16_t b_FixPendingPrg;
std::int16_t b_GotoPendingPrg;
std::int16_t b_XeqPendingPrg;
std::int16_t b_LablPendingPrg;
std::int16_t b_ShiftLastPrg;
}  // namespace prg

using namespace prg;

namespace {

constexpr char kNoText[] = "";

LRESULT ToDisplay(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessage(h_CALCWndDisplay, message, wParam, lParam);
}

// A new line of the key with its label; shown when it was inserted.
BOOL Record(UINT message, WORD code)
{
    char label[20];
    LoadString(h_CALCInst, code, label, sizeof label);
    if (!CALC_INSERTLINE(label, static_cast<WORD>(message), code)) return FALSE;
    ShowCurrentLine();
    return TRUE;
}

// A key whose line waits for its argument; pressed again it changes nothing.
BOOL RecordWaiting(UINT message, WORD code, std::int16_t& waiting)
{
    if (waiting) return FALSE;
    if (Record(message, code)) waiting = 1;
    return FALSE;
}

// The unfinished line goes: the key that arrived instead does not complete
// it. Backspace has done its work then: it takes back that line only.
BOOL DropWaitingLine(std::int16_t& waiting, UINT message, WORD code)
{
    waiting = 0;
    CALC_DELETELINE(w_IdxCurPrgLine);
    if (message != kMsgBlack || code != kCodeBackspace) return TRUE;
    ShowCurrentLine();
    return FALSE;
}

void SetArgument(bool third, WORD message, WORD code)
{
    tagPRGLINE line;
    if (!CALC_ReadPrgLine(w_IdxCurPrgLine, &line)) return;
    if (third) {
        line.wMsg3 = message;
        line.wCode3 = code;
    } else {
        line.wMsg2 = message;
        line.wCode2 = code;
    }
    CALC_WritePrgLine(w_IdxCurPrgLine, &line);
}

BOOL NotImplemented(WPARAM shiftKey)
{
    MessageBox(h_CALCWndDesk, "Function not implemented", "Quorvel Calc", MB_OK);
    // The shift annunciator that the shift key turned on goes off again.
    ToDisplay(kMsgShift, shiftKey);
    return FALSE;
}

void EndLabelWait()
{
    b_GotoPendingPrg = 0;
    b_XeqPendingPrg = 0;
    ToDisplay(kMsgRunning, 0, reinterpret_cast<LPARAM>(kNoText));
}

void StartLabelWait(std::int16_t& waiting)
{
    ToDisplay(kMsgRunning, 1, reinterpret_cast<LPARAM>(kNoText));
    waiting = 1;
}

// Shift and the clear key: out of program mode, then the same two keys again
// for the display, which switches the calculator off.
BOOL LeaveProgramModeAndSwitchOff()
{
    ToDisplay(kMsgProgramMode);
    b_EditModePrg = 0;
    b_RunMode = 0;
    SendMessage(h_CALCWndDesk, WM_COMMAND, kKeyBlue, 0);
    SendMessage(h_CALCWndDesk, WM_COMMAND, kKeyClear, 0);
    return FALSE;
}

BOOL ClearProgram()
{
    const int answer = CALC_AskToSaveProgram(h_CALCWnd);
    // Cancel keeps the program: the user's unsaved lines are not thrown away.
    if (answer == IDCANCEL) return FALSE;
    // A successful save leaves the title with the file's name.
    if (answer != IDYES || !b_Saved) ToDisplay(kMsgTitle, 0, reinterpret_cast<LPARAM>("None"));
    ClearProgramMemory();
    if (b_EditModePrg) ShowCurrentLine();
    return FALSE;
}

// RTN and END: a line in program mode; keyed in calculation mode, back to the
// top line with no subroutine waiting.
BOOL RecordOrGoToTop(UINT message, WORD code)
{
    if (b_EditModePrg) return Record(message, code);
    w_IdxCurPrgLine = 0;
    w_CptSubPrg = 0;
    return FALSE;
}

// A label digit after GOTO or XEQ keyed in calculation mode.
void CompleteLabelWait(WORD digit)
{
    WORD line = 0;
    if (b_GotoPendingPrg) {
        b_GotoPendingPrg = 0;
        if (FindLabel(digit, &line))
            w_IdxCurPrgLine = line;
        else
            ToDisplay(kMsgErrorLabel);
    }
    if (b_XeqPendingPrg) {
        b_XeqPendingPrg = 0;
        if (!FindLabel(digit, &line)) {
            ToDisplay(kMsgErrorLabel);
        } else if (++w_CptSubPrg > kMaxSubDepth) {
            ToDisplay(kMsgErrorSub);
            w_CptSubPrg = 0;
        } else if (ReplayingKeys()) {
            // A stored key cannot start a run from inside its own line.
            w_CptSubPrg -= 1;
        } else {
            RunFromXeq(line);
        }
    }
    EndLabelWait();
}

bool IsRecordedBlue(WORD code)
{
    switch (code) {
    case kCodeSwapRadix: case kCodeMod: case kCodeOr: case kCodeNot: case kCodeShiftLeft:
    case kCodeAsin: case kCodeAcos: case kCodeAtan: case kCodeLog: case kCodeSquare:
    case kCodeTenPower: case kCodePercent: case kCodePercentChange: case kCodeIntPart:
    case kCodeLast: case kCodeSumMinus: case kCodeShow: case kCodeAbs: case kCodeSwap:
    case kCodeDecimal: case kCodeHex: case kCodeClearRegisters: case kCodeToPolar: case kCodeHyp:
    case kCodeExponent: case kCodeToHours: case kCodeToDegrees: case kCodeEnd:
        return true;
    default:
        return false;
    }
}

bool IsRecordedYellow(WORD code)
{
    switch (code) {
    case kCodeAnd: case kCodeXor: case kCodeShiftRight: case kCodePi: case kCodeFracPart:
    case kCodeClearStat: case kCodeCombinations: case kCodePermutations: case kCodeFactorial:
    case kCodeToRect: case kCodeToHms: case kCodeToRadians:
        return true;
    default:
        return (code >= kCodeWeightedMean && code <= kCodeAll) || (code >= kCodeOctal && code <= kCodeGrd);
    }
}

}  // namespace

PrgLineShape CALC_PrgLineShape(UINT message, WORD code)
{
    switch (message) {
    case kMsgDigit: return code <= kLargestDigit ? PrgLineShape::Digit : PrgLineShape::None;
    case kMsgBlack:
        switch (code) {
        case 0:
        case kCodeBackspace:
        case kCodeShow:
        case kCodeLoad: return PrgLineShape::None;
        case kCodeStore: return PrgLineShape::Store;
        case kCodeRecall:
        case kCodeXeq: return PrgLineShape::Argument;
        default: return PrgLineShape::OneKey;
        }
    case kMsgBlue:
        if (code == kCodeGoto || code == kCodeFix) return PrgLineShape::Argument;
        return IsRecordedBlue(code) ? PrgLineShape::OneKey : PrgLineShape::None;
    case kMsgYellow:
        if (code == kCodeLabel || code == kCodeSci) return PrgLineShape::Argument;
        if (code == kCodeReturn || code == kCodeTestLessEqual || code == kCodeTestZero) return PrgLineShape::OneKey;
        return IsRecordedYellow(code) ? PrgLineShape::OneKey : PrgLineShape::None;
    default: return PrgLineShape::None;
    }
}

BOOL CALC_RESETBOOL(UINT message, WORD code)
{
    if (!b_EditModePrg && (b_GotoPendingPrg || b_XeqPendingPrg)) {
        // Not a label: the wait ends and the key goes to the display as if
        // keyed there.
        EndLabelWait();
        ToDisplay(message, code);
        return FALSE;
    }
    if (b_StoPendingPrg && !IsStoreOperator(code) && code != kCodeStore) return DropWaitingLine(b_StoPendingPrg, message, code);
    if (b_RclPendingPrg && code != kCodeRecall) return DropWaitingLine(b_RclPendingPrg, message, code);
    if (b_FixPendingPrg && code != kCodeFix && code != kCodeSci) return DropWaitingLine(b_FixPendingPrg, message, code);
    if (b_GotoPendingPrg && code != kCodeGoto) return DropWaitingLine(b_GotoPendingPrg, message, code);
    if (b_LablPendingPrg && code != kCodeLabel) return DropWaitingLine(b_LablPendingPrg, message, code);
    if (b_XeqPendingPrg && code != kCodeXeq) return DropWaitingLine(b_XeqPendingPrg, message, code);
    return TRUE;
}

BOOL CALC_PRGPROCESSNUMBER(HWND /*hWndDisplay*/, WORD digit)
{
    if (!b_EditModePrg) {
        CompleteLabelWait(digit);
        return TRUE;
    }
    // Nothing sends more than a hexadecimal digit; a line holds no more.
    if (digit > kLargestDigit) return FALSE;
    // FIX and SCI take a decimal digit: a hexadecimal one ends the wait as
    // any other wrong key does, and becomes a line of its own.
    if (b_FixPendingPrg && digit > 9) DropWaitingLine(b_FixPendingPrg, kMsgDigit, digit);
    if (b_StoPendingPrg) {
        tagPRGLINE line;
        CALC_ReadPrgLine(w_IdxCurPrgLine, &line);
        // After an operator the digit is the third key.
        SetArgument(line.wMsg2 != 0, kMsgDigit, digit);
        b_StoPendingPrg = 0;
    } else if (b_RclPendingPrg || b_FixPendingPrg || b_LablPendingPrg || b_GotoPendingPrg || b_XeqPendingPrg) {
        SetArgument(false, kMsgDigit, digit);
        b_RclPendingPrg = b_FixPendingPrg = b_LablPendingPrg = b_GotoPendingPrg = b_XeqPendingPrg = 0;
    } else if (!CALC_INSERTLINE(kPrgDigitLabel, kMsgDigit, digit)) {
        return FALSE;
    }
    ShowCurrentLine();
    return TRUE;
}

BOOL CALC_PRGPROCESSBLACKCMD(HWND /*hWndDisplay*/, WORD code, LPARAM /*lParam*/)
{
    switch (code) {
    case kCodeRunStop:
        if (b_EditModePrg) return Record(kMsgBlack, code);
        b_RunMode = b_RunMode ? 0 : 1;
        // Cleared, the running loop ends before its next line.
        if (b_RunMode) RunFromRunStop();
        return FALSE;
    case kCodeClear:
        if (b_EditModePrg) return b_ShiftLastPrg ? LeaveProgramModeAndSwitchOff() : Record(kMsgBlack, code);
        b_RunMode = 0;
        return FALSE;
    case kCodeBackspace:
        CALC_DELETELINE(w_IdxCurPrgLine);
        ShowCurrentLine();
        return FALSE;
    case kCodeAdd:
    case kCodeSubtract:
    case kCodeMultiply:
    case kCodeDivide:
        if (!b_StoPendingPrg) return Record(kMsgBlack, code);
        // STO+ and the others: the register digit still follows.
        SetArgument(false, kMsgBlack, code);
        ShowCurrentLine();
        return FALSE;
    case kCodeStore: return RecordWaiting(kMsgBlack, code, b_StoPendingPrg);
    case kCodeRecall: return RecordWaiting(kMsgBlack, code, b_RclPendingPrg);
    case kCodeXeq:
        if (b_EditModePrg) return RecordWaiting(kMsgBlack, code, b_XeqPendingPrg);
        StartLabelWait(b_XeqPendingPrg);
        return FALSE;
    case kCodeInpt:
        // The compute engine presses INPT for Σ+ and Σ- of a running program.
        if (!b_EditModePrg && b_RunMode) return FALSE;
        return Record(kMsgBlack, code);
    case kCodeShow:
    case kCodeLoad: return FALSE;
    default: return Record(kMsgBlack, code);
    }
}

BOOL CALC_PRGPROCESSBLUECMD(HWND /*hWndDisplay*/, WORD code, LPARAM /*lParam*/)
{
    switch (code) {
    case kCodeProgramMode:
        b_EditModePrg = ToDisplay(kMsgProgramMode) != 0 ? 1 : 0;
        if (b_EditModePrg) ShowCurrentLine();
        return FALSE;
    case kCodeStepForward:
        if (b_EditModePrg) {
            w_IdxCurPrgLine = NextLine(w_IdxCurPrgLine);
            ShowCurrentLine();
        } else if (!ReplayingKeys()) {
            // Stored in a line, the step would execute that line without end.
            ShowCurrentLine(1);
            b_RunMode = 1;
            CALC_RUNSTOPPRG(1);
        }
        return FALSE;
    case kCodeStepBack:
        w_IdxCurPrgLine = PreviousLine(w_IdxCurPrgLine);
        if (b_EditModePrg) ShowCurrentLine();
        return FALSE;
    case kCodeGoto:
        if (b_EditModePrg) return RecordWaiting(kMsgBlue, code, b_GotoPendingPrg);
        StartLabelWait(b_GotoPendingPrg);
        return FALSE;
    case kCodeFix: return RecordWaiting(kMsgBlue, code, b_FixPendingPrg);
    case kCodeEnd: return RecordOrGoToTop(kMsgBlue, code);
    default:
        if (CALC_PrgLineShape(kMsgBlue, code) == PrgLineShape::OneKey) return Record(kMsgBlue, code);
        return NotImplemented(kBlueShift);
    }
}

BOOL CALC_PRGPROCESSYELLOWCMD(HWND /*hWndDisplay*/, WORD code, LPARAM /*lParam*/)
{
    switch (code) {
    case kCodeClearProgram: return ClearProgram();
    case kCodeReturn: return RecordOrGoToTop(kMsgYellow, code);
    case kCodeLabel:
        if (b_EditModePrg) RecordWaiting(kMsgYellow, code, b_LablPendingPrg);
        return FALSE;
    case kCodeTestLessEqual:
    case kCodeTestZero:
        if (!b_EditModePrg) return FALSE;
        return Record(kMsgYellow, code);
    // SCI waits for its digit as FIX does.
    case kCodeSci: return RecordWaiting(kMsgYellow, code, b_FixPendingPrg);
    default:
        if (CALC_PrgLineShape(kMsgYellow, code) == PrgLineShape::OneKey) return Record(kMsgYellow, code);
        return NotImplemented(kYellowShift);
    }
}

namespace prg {

void ResetProgramKeys()
{
    b_EditModePrg = 0;
    b_StoPendingPrg = b_RclPendingPrg = b_FixPendingPrg = 0;
    b_GotoPendingPrg = b_XeqPendingPrg = b_LablPendingPrg = 0;
    b_ShiftLastPrg = 0;
}

}  // namespace prg
