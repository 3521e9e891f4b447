// The commands of the three key planes: requests to the compute window with
// their operator priorities, the display's own commands (prefixes, display
// modes, number bases, angle units), and the keys handed to the program and
// main windows.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "display/display.h"
#include "display/display_state.h"
#include "frame/calc_globals.h"

using namespace dsp;

namespace {

// SendMessage returns only after the compute window has handled the message, so the announcement
// is always dealt with before the request that follows it.
void NewOperand()
{
    SendMessage(h_CALCWndCompute, kMsgNewOperand, 0, 0);
}

// The values 0 to 2 are the first index of RowIndex::at, so a further plane needs that array to
// grow as well.
enum class Plane : std::uint8_t { Black, Blue, Yellow };
// What a plain request does to a flag of the entry before it is sent.
enum class Flag : std::uint8_t { Keep, Set, Clear };

// A command that is a request to the compute window and nothing else: the
// codes that differ only by these columns.
struct PlaneRow {
    // RunRow reads these columns; plane and code also form the key under which MakeRowIndex files
    // the row. The operator priority is no column, since RunRow derives it from the code.
    Plane plane;
    WORD code;
    UINT message;  // kMsgOneOp or kMsgTwoOp
    bool freshOperand;  // a new operand is announced first
    // Change made to b_PendingOp; the next column does the same for b_InptPending.
    Flag pendingOp;
    Flag inptPending;
    bool keepFrozen;  // a frozen display keeps its text (the result is drawn as it stands)
};

// The defaults describe the common key: it announces a new operand, leaves both flags alone and
// redraws the number. A table row therefore spells out only where it differs.
constexpr PlaneRow Row(Plane plane, WORD code, UINT message, bool fresh = true, Flag pendingOp = Flag::Keep,
                       Flag inptPending = Flag::Keep, bool keepFrozen = false)
{
    return PlaneRow{plane, code, message, fresh, pendingOp, inptPending, keepFrozen};
}

constexpr Plane B = Plane::Black, U = Plane::Blue, Y = Plane::Yellow;
constexpr UINT One = kMsgOneOp, Two = kMsgTwoOp;
constexpr Flag Set = Flag::Set, Clear = Flag::Clear, Keep = Flag::Keep;

// The order of the rows is free, but a plane and code may appear only once, because a later
// duplicate would replace the earlier row in the index.
constexpr PlaneRow kPlaneRows[] = {
    Row(B, kCodePower, Two, false, Set),
    Row(B, kCodeSin, One),
    Row(B, kCodeCos, One),
    Row(B, kCodeTan, One),
    Row(B, kCodeLn, One),
    Row(B, kCodeSqrt, One),
    Row(B, kCodeReciprocal, One),
    Row(B, kCodeExp, One),
    Row(B, kCodeChangeSign, One),
    Row(B, kCodeSumPlus, One, true, Keep, Clear),
    Row(B, kCodeInpt, One, false, Clear, Set),

    Row(U, kCodeMod, Two),
    Row(U, kCodeOr, Two),
    Row(U, kCodeNot, One),
    Row(U, kCodeShiftLeft, One),
    Row(U, kCodeAsin, One),
    Row(U, kCodeAcos, One),
    Row(U, kCodeAtan, One),
    Row(U, kCodeLog, One),
    Row(U, kCodeSquare, One),
    Row(U, kCodeTenPower, One),
    Row(U, kCodePercent, One),
    Row(U, kCodeIntPart, One),
    Row(U, kCodeAbs, One),
    Row(U, kCodeClearRegisters, One),
    Row(U, kCodePercentChange, One, true, Clear, Clear),
    Row(U, kCodeToPolar, One, true, Clear, Clear),
    Row(U, kCodeSumMinus, One, true, Keep, Clear),
    Row(U, kCodeSwap, One),
    Row(U, kCodeToHours, One),
    Row(U, kCodeToDegrees, One),

    Row(Y, kCodeAnd, Two),
    Row(Y, kCodeXor, Two),
    Row(Y, kCodeShiftRight, One),
    Row(Y, kCodePi, One),
    Row(Y, kCodeFracPart, One),
    Row(Y, kCodeWeightedMean, One),
    Row(Y, kCodeMeans, One),
    Row(Y, kCodeDeviations, One),
    Row(Y, kCodeEstimateX, One),
    Row(Y, kCodeEstimateY, One),
    Row(Y, kCodeSlope, One),
    Row(Y, kCodeClearStat, One, true, Clear, Clear),
    Row(Y, kCodeCombinations, One, true, Keep, Keep, true),
    Row(Y, kCodePermutations, One, true, Keep, Keep, true),
    Row(Y, kCodeFactorial, One, true, Keep, Keep, true),
    Row(Y, kCodeToRect, One, true, Clear, Clear),
    Row(Y, kCodeToHms, One),
    Row(Y, kCodeToRadians, One),
};

// After HYP: the trigonometric keys and the requests they become.
struct HyperbolicKey {
    // Plane and code are the key as pressed; the request carries the hyperbolic code that is sent
    // in its place.
    Plane plane;
    WORD code;
    PlaneRow request;
};
// There are no yellow rows: CALC_PROCESSYELLOWCMD drops a waiting HYP and lets the key act as
// usual.
constexpr HyperbolicKey kHyperbolicKeys[] = {
    {B, kCodeSin, Row(B, kCodeSinh, One)},   {B, kCodeCos, Row(B, kCodeCosh, One)},
    {B, kCodeTan, Row(B, kCodeTanh, One)},   {U, kCodeAsin, Row(U, kCodeAsinh, One)},
    {U, kCodeAcos, Row(U, kCodeAcosh, One)}, {U, kCodeAtan, Row(U, kCodeAtanh, One)},
};

// The request of a key after HYP, or null for a key that acts as usual.
const PlaneRow* HyperbolicRow(Plane plane, WORD code)
{
    // The result points into the static table, so it stays valid after the return.
    for (const HyperbolicKey& key : kHyperbolicKeys)
        if (key.plane == plane && key.code == code) return &key.request;
    return nullptr;
}

// Every key goes through the lookup: an index by plane and code, made once.
constexpr WORD kCodeLimit = 256;
struct RowIndex {
    std::uint8_t at[3][kCodeLimit];  // 1 + the row's place, 0 for none
};
// Runs at compile time. The place is incremented before it is stored, so 0 stays free for "no
// row": kCodeSin, the second row, gets 2, and FindRow turns that back into kPlaneRows[1]. A row
// code of kCodeLimit or more would index outside the array and stop the compilation.
constexpr RowIndex MakeRowIndex()
{
    RowIndex index{};
    std::uint8_t place = 0;
    for (const PlaneRow& row : kPlaneRows) index.at[static_cast<int>(row.plane)][row.code] = ++place;
    return index;
}
constexpr RowIndex kRowIndex = MakeRowIndex();
// A place is stored in one byte; with 256 rows the count would wrap to 0 and the last row would
// read as missing.
static_assert(sizeof kPlaneRows / sizeof kPlaneRows[0] < 255);

const PlaneRow* FindRow(Plane plane, WORD code)
{
    // A WORD can exceed the 256 columns of the index, so larger codes are turned away before the
    // array is read.
    if (code >= kCodeLimit) return nullptr;
    const std::uint8_t place = kRowIndex.at[static_cast<int>(plane)][code];
    return place ? &kPlaneRows[place - 1] : nullptr;
}

void Apply(std::int16_t& flag, Flag change)
{
    if (change != Flag::Keep) flag = change == Flag::Set ? 1 : 0;
}

// A request on the current number: the result becomes the current number and
// the entry ends.
BOOL RunRow(const PlaneRow& row, LPARAM lParam)
{
    // Both flags change before anything is sent, so the compute window's handling already runs
    // with their new values.
    Apply(b_PendingOp, row.pendingOp);
    Apply(b_InptPending, row.inptPending);
    if (row.freshOperand) NewOperand();
    // The current number is both the operand and the place of the result. The entry is reset only
    // after the answer has arrived.
    d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, OperatorPriority(row.code), row.message, row.code, lParam);
    CALC_RESETGLOBAL();
    // The result is already in d_CurrentNumber here; only the drawing differs, with the text in
    // sz_Display written instead of the number being formatted anew.
    if (row.keepFrozen && b_DisplayFrozen) {
        CALC_WRITENUMBER(h_DisplayDC, sz_Display, TRUE);
        return FALSE;
    }
    RedrawNumber(TRUE);
    return TRUE;
}

// A request on the current number: the result becomes the current number and
// the entry ends.
BOOL Request(UINT message, WORD code, WORD priority, LPARAM lParam, BOOL erase)
{
    // Unlike RunRow, this neither announces an operand nor touches the flags; a caller that needs
    // either does it first.
    d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, priority, message, code, lParam);
    CALC_RESETGLOBAL();
    RedrawNumber(erase);
    return TRUE;
}

BOOL NewRequest(UINT message, WORD code, WORD priority, LPARAM lParam, BOOL erase)
{
    NewOperand();
    return Request(message, code, priority, lParam, erase);
}

BOOL Redraw(BOOL erase)
{
    RedrawNumber(erase);
    return TRUE;
}

BOOL ToProgram(UINT message, WORD code)
{
    // The status is drawn after the program window has finished with the key, so it reflects
    // whatever that handling changed. The number itself is not redrawn.
    SendMessage(h_CALCWndProgramm, message, code, 0);
    CALC_DISPLAYSTATUS(h_DisplayDC);
    return FALSE;
}

// The codes without logic of their own are rows of the table; any other code
// has no function.
BOOL PlaneRowOrNotImplemented(Plane plane, WORD code, LPARAM lParam)
{
    if (const PlaneRow* row = FindRow(plane, code)) return RunRow(*row, lParam);
    NotImplemented();
    return FALSE;
}

// Switches the profile to the base that belongs to the code, then adapts or checks the current
// number. Display text, base, decimals and the three limits come from one table row and must
// change together.
BOOL ChangeBase(HWND hWnd, WORD code, BOOL erase)
{
    const CalcBaseMode* mode = nullptr;
    for (const CalcBaseMode& m : kCalcBaseModes)
        if (m.code == code) mode = &m;
    if (mode == nullptr) return FALSE;
    tagPROFILE& p = ProfileValue;
    // Choosing the base already in use only refreshes the status, so the number and an entry in
    // progress are left alone.
    if (p.dBaseShift == mode->base) {
        CALC_DISPLAYSTATUS(h_DisplayDC);
        return FALSE;
    }
    std::strcpy(p.szBaseDisplay, mode->conversion);
    p.dBaseShift = mode->base;
    // Decimal returns to the setting kept in wOldFix, which is why the keys that change the
    // decimals must maintain it in the other bases too.
    p.wFix = mode->base == 10 ? p.wOldFix : 1;
    p.wMaxNumber = mode->maxNumber;
    p.wMaxDecimal = mode->maxDecimal;
    p.wMaxEntier = mode->maxEntier;
    if (mode->base == 10) {
        // The 64-bit pattern of an integer base is read as a signed number.
        if (d_CurrentNumber > d_TwoPow64 / 2) {
            // With d_TwoPow64 as 2^64, a number of 2^64 - 4096 becomes -4096. A number equal to
            // d_TwoPow64 would give 0 and is set to -1, the signed reading of a pattern with all
            // bits set.
            d_CurrentNumber -= d_TwoPow64;
            if (d_CurrentNumber == 0) d_CurrentNumber = -1;
        }
    } else if (qkt::IsNan(d_CurrentNumber) || d_CurrentNumber < d_MinInteger || d_CurrentNumber > d_MaxInteger) {
        // NaN has its own test in the condition because both range comparisons are false for it.
        // b_RunMode is cleared before the message is sent, so the handler of kMsgTooBig finds it
        // at 0.
        if (b_RunMode) b_RunMode = 0;
        SendMessage(hWnd, kMsgTooBig, 0, 0);
        return FALSE;
    }
    // Ends the entry, so digits typed in the former base are not continued in the new one.
    CALC_RESETGLOBAL();
    return Redraw(erase);
}

// First steps of the blue and yellow planes; true when HYP was waiting.
bool ShiftedPlaneStart()
{
    // Clears the prefixes, so each serves one key. FIX, SCI and HYP set their flag after this
    // call; set earlier, it would be lost here.
    b_YellowShift = 0;
    b_BlueShift = 0;
    b_FixPending = 0;
    b_SciPending = 0;
    ProfileValue.bOn = 1;
    return DropHypPrefix();
}

// Guards LOAD and SAVE; when it refuses, the key still redraws the number.
bool ProgramKeysAllowed()
{
    return !b_RunBlink && !b_PrgmMode;
}

}  // namespace

// Settles the prefixes first, then offers the key to the hexadecimal entry, then to the HYP table,
// and only then to the switch. Codes without a case end in the plane table.
BOOL CALC_PROCESSBLACKCMD(HWND hWnd, WORD code, LPARAM lParam)
{
    BOOL erase = TRUE;
    // Clear and backspace are left out so that their own handling still finds the display frozen.
    if (b_DisplayFrozen && code != kCodeClear && code != kCodeBackspace) b_DisplayFrozen = 0;
    b_FixPending = 0;
    b_SciPending = 0;
    // Dropped before the hexadecimal check, so a key taken as a digit uses up a waiting HYP too.
    const bool hyp = DropHypPrefix();
    if (CALC_ASKHEXNUMBER(hWnd, code, ProfileValue.dBaseShift)) return FALSE;
    if (const PlaneRow* row = hyp ? HyperbolicRow(Plane::Black, code) : nullptr) return RunRow(*row, lParam);

    switch (code) {
    case kCodeClear: CALC_PROCESSCLEAR(hWnd, kCodeClear, &erase); return FALSE;
    case kCodePoint:
        if (CALC_PROCESSPOINT(&erase)) {
            CALC_WRITENUMBER(h_DisplayDC, sz_Display, erase);
            return FALSE;
        }
        return Redraw(erase);
    case kCodeEquals:
        d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, OperatorPriority(code), kMsgTwoOp, code, lParam);
        // Kept for kCodeLast, which hands this value to the compute window as its operand.
        ProfileValue.dLastNumber = d_CurrentNumber;
        CALC_RESETGLOBAL();
        // The freeze was lifted at the start of this key, so a display frozen now became so while
        // the key was being handled; b_PendingOp then stays as it is.
        if (!b_DisplayFrozen) b_PendingOp = 0;
        return Redraw(erase);
    case kCodeAdd:
    case kCodeSubtract:
    case kCodeMultiply:
    case kCodeDivide:
        // After STO an operator is not calculated but remembered: STO, + and a register digit send
        // kCodeAdd as the code of the store request. b_StoPending stays set for the digit.
        if (b_StoPending) {
            w_StoOperator = code;
            return Redraw(erase);
        }
        b_PendingOp = 1;
        return Request(kMsgTwoOp, code, OperatorPriority(code), lParam, erase);
    case kCodeBackspace:
        if (!CALC_PROCESSBKSPACE(hWnd))
            CALC_DISPLAYNUMBERTOSTRING(h_DisplayDC, d_CurrentNumber, w_NbEntier, w_NbDecimal,
                                       ProfileValue.szBaseDisplay, "_", erase);
        return FALSE;
    case kCodeOpenParen:
        b_PendingOp = 1;
        // Stops at the largest WORD, as one more would wrap the count to 0 and make open
        // parentheses look closed.
        if (w_ParenCount < 0xFFFF) w_ParenCount += 1;
        return Request(kMsgOneOp, code, OperatorPriority(code), lParam, erase);
    case kCodeCloseParen:
        NewOperand();
        d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, OperatorPriority(code), kMsgTwoOp, code, lParam);
        CALC_RESETGLOBAL();
        // The test comes before the decrement, so b_PendingOp is cleared only if the count was
        // already 0. Going from 1 to 0 leaves it set, and the second test keeps 0 from wrapping to
        // 0xFFFF.
        if (w_ParenCount == 0) b_PendingOp = 0;
        if (w_ParenCount > 0) w_ParenCount -= 1;
        return Redraw(erase);
    case kCodeRunStop:
        // Posted: the run starts after this key's handling is over.
        if (h_CALCWndProgramm != 0) PostMessage(h_CALCWndProgramm, kMsgBlack, kCodeRunStop, 0);
        return FALSE;
    case kCodeXeq: SendMessage(h_CALCWndProgramm, kMsgBlack, kCodeXeq, 0); return FALSE;
    case kCodeChangeSign: {
        // During an exponent entry the sign may belong to the exponent; the number is then not
        // negated.
        if (CALC_PROCESSEXPONENTSIGN()) return FALSE;
        // Taken before the request, because RunRow ends the entry. Digits typed in base 10 supply
        // a new decimal count; otherwise the former w_SignedDecimals and b_SignedMantissa are
        // carried over the request and put back afterwards.
        const bool typed = ProfileValue.dBaseShift == 10 && (w_NbEntier != 0 || w_NbDecimal != 0);
        const WORD decimals = typed ? w_NbDecimal : w_SignedDecimals;
        const bool signedMantissa = typed || b_SignedMantissa;
        const BOOL shown = PlaneRowOrNotImplemented(Plane::Black, code, lParam);
        b_SignedMantissa = signedMantissa ? 1 : 0;
        w_SignedDecimals = decimals;
        return shown;
    }
    // Recall and store exclude each other, so each clears the other's flag.
    case kCodeRecall:
        b_StoPending = 0;
        b_RclPending = 1;
        return Redraw(erase);
    case kCodeStore:
        b_RclPending = 0;
        b_StoPending = 1;
        return Redraw(erase);
    case kCodeRecallDigit: return NewRequest(kMsgRecall, 0, kPriorityFunction, lParam, erase);
    case kCodeStoreDigit:
        NewOperand();
        d_CurrentNumber = CALC_ASKCOMPUTE(d_CurrentNumber, kPriorityFunction, kMsgStore, w_StoOperator, lParam);
        CALC_RESETGLOBAL();
        // Reset after use, so the next plain store does not repeat this operator.
        w_StoOperator = 0;
        return Redraw(erase);
    default: return PlaneRowOrNotImplemented(Plane::Black, code, lParam);
    }
}

BOOL CALC_PROCESSBLUECMD(HWND hWnd, WORD code, LPARAM lParam)
{
    BOOL erase = TRUE;
    const bool hyp = ShiftedPlaneStart();
    tagPROFILE& p = ProfileValue;
    if (const PlaneRow* row = hyp ? HyperbolicRow(Plane::Blue, code) : nullptr) return RunRow(*row, lParam);
    switch (code) {
    // The prefix has already been dropped by ShiftedPlaneStart, so hyp, its state before this key,
    // decides the new value.
    case kCodeHyp:
        // Pressed again, it cancels itself.
        b_HypPending = hyp ? 0 : 1;
        CALC_DISPLAYSTATUS(h_DisplayDC);
        return FALSE;
    case kCodeExponent:
        CALC_PROCESSEXPONENT(hWnd);
        return FALSE;
    case kCodeFix:
        b_FixPending = 1;
        CALC_DISPLAYSTATUS(h_DisplayDC);
        return FALSE;
    // The two signs change as a pair and so stay different. The request that follows ends the
    // entry and redraws the number with the new signs.
    case kCodeSwapRadix:
        if (std::strcmp(p.szDecimalSign, ",") == 0) {
            std::strcpy(p.szDecimalSign, ".");
            std::strcpy(p.szMillierSign, ",");
        } else {
            std::strcpy(p.szDecimalSign, ",");
            std::strcpy(p.szMillierSign, ".");
        }
        return NewRequest(kMsgOneOp, code, OperatorPriority(code), lParam, erase);
    case kCodeLast:
        // The operand is the last result, not the current number.
        NewOperand();
        d_CurrentNumber = CALC_ASKCOMPUTE(p.dLastNumber, OperatorPriority(code), kMsgOneOp, code, lParam);
        CALC_RESETGLOBAL();
        return Redraw(erase);
    // Draws the number once with 13 in place of w_NbDecimal, without changing the stored number or
    // its format.
    case kCodeShow:
        CALC_DISPLAYNUMBERTOSTRING(h_DisplayDC, d_CurrentNumber, w_NbEntier, 13, p.szBaseDisplay, "", erase);
        // SetTimer returns 0 on failure; the keys are then not locked, as no timer message would
        // follow.
        if (SetTimer(hWnd, kTimerFreeze, kFreezeMs, nullptr) != 0) SendMessage(h_CALCWndDesk, kMsgLockKeys, 0, 0);
        return FALSE;
    case kCodeProgramMode:
    case kCodeStepForward:
    case kCodeStepBack:
    case kCodeGoto:
    case kCodeEnd: return ToProgram(kMsgBlue, code);
    case kCodeLoad:
        if (ProgramKeysAllowed()) SendMessage(h_CALCWnd, WM_SYSCOMMAND, kSysLoad, 0);
        return Redraw(erase);
    case kCodeDecimal:
    case kCodeHex: return ChangeBase(hWnd, code, erase);
    default: return PlaneRowOrNotImplemented(Plane::Blue, code, lParam);
    }
}

BOOL CALC_PROCESSYELLOWCMD(HWND hWnd, WORD code, LPARAM lParam)
{
    BOOL erase = TRUE;
    // The result is ignored on purpose: no yellow key has a hyperbolic form, yet the prefix must
    // still be dropped.
    ShiftedPlaneStart();
    tagPROFILE& p = ProfileValue;
    switch (code) {
    case kCodeSci:
        b_SciPending = 1;
        CALC_DISPLAYSTATUS(h_DisplayDC);
        return FALSE;
    case kCodeAll:
        // As FIX n: the decimal setting to return to changes in every base.
        if (p.dBaseShift == 10) p.wFix = 0;
        // ChangeBase copies wOldFix into wFix on the return to decimal, so the choice made in
        // another base takes effect there.
        p.wOldFix = 0;
        p.wSci = 0;
        // The row is built here instead of standing in the table because the profile has to change
        // before the request is sent.
        return RunRow(Row(Y, kCodeAll, One, true, Keep, Keep, true), lParam);
    // wFix travels in the low word of lParam, replacing the key's own lParam.
    case kCodeRound: return NewRequest(kMsgOneOp, code, OperatorPriority(code), MAKELPARAM(p.wFix, 0), erase);
    case kCodeReturn:
    case kCodeClearProgram:
    case kCodeLabel:
    case kCodeTestLessEqual:
    case kCodeTestZero: return ToProgram(kMsgYellow, code);
    case kCodeSave:
        if (ProgramKeysAllowed()) SendMessage(h_CALCWnd, WM_SYSCOMMAND, kSysSave, 0);
        return Redraw(erase);
    case kCodeOctal:
    case kCodeBinary: return ChangeBase(hWnd, code, erase);
    case kCodeDeg:
    case kCodeRad:
    case kCodeGrd:
        // The unit is the distance from kCodeDeg, so the three codes must stay consecutive and in
        // the order of the wBaseAngle values. It is stored before kMsgAngle goes out, so the
        // compute window finds the new unit in the profile.
        p.wBaseAngle = static_cast<WORD>(code - kCodeDeg);
        NewOperand();
        SendMessage(h_CALCWndCompute, kMsgAngle, code, 0);
        CALC_RESETGLOBAL();
        return Redraw(erase);
    default: return PlaneRowOrNotImplemented(Plane::Yellow, code, lParam);
    }
}
