// Number entry: in decimal the typed characters are kept and the value is
// the real nearest to them; in the integer bases it is built digit by digit.
// With the point, backspace, the clear key (and OFF with a
// shift), the exponent after E, the FIX/SCI/STO/RCL prefixes and the
// hexadecimal letter keys.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/display.h"
#include "display/display_state.h"
#include "frame/calc_globals.h"
#include "number/decimal.h"

using namespace dsp;

namespace {


void NewOperand()
{
    SendMessage(h_CALCWndCompute, kMsgNewOperand, 0, 0);
}

void RedrawEntry(BOOL erase)
{
    CALC_DISPLAYNUMBERTOSTRING(h_DisplayDC, d_CurrentNumber, w_NbEntier, w_NbDecimal, ProfileValue.szBaseDisplay,
                               "_", erase);
}

BOOL Refuse()
{
    MessageBeep(0);
    return FALSE;
}

// |mantissa| with that many decimals, as the display writes it.
std::string MantissaText(Real mantissa, WORD decimals)
{
    std::string digits = qkt::DecimalFixed(mantissa, decimals);
    if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
    return digits;
}

// The mantissa and exponent as written, to the nearest real: the mantissa's
// digits come back from its value printed with its typed decimals (at most
// 13 digits, exact to far fewer than the 19 the value holds).
Real ExponentEntryValue()
{
    const std::string text = MantissaText(d_Mantissa, w_NbDecimal) + "e" + (b_ExponentNegative ? "-" : "") +
                             std::to_string(w_ExponentValue);
    const Real magnitude = qkt::RealFromDecimal(text);
    return qkt::SignBit(d_Mantissa) ? -magnitude : magnitude;
}

// The decimal number typed so far, from its characters.
void EntryTextChanged() { d_CurrentNumber = qkt::RealFromDecimal(sz_EntryText); }

void AppendEntryText(char c)
{
    const std::size_t n = std::strlen(sz_EntryText);
    if (n + 1 < kEntryTextSize) {
        sz_EntryText[n] = c;
        sz_EntryText[n + 1] = '\0';
    }
}

// The cells of the display left for the mantissa's digits beside E, the
// exponent's sign when negative, its digits and the cursor (a '+' of the
// exponent takes no cell; that of the mantissa does).
int MantissaRoom(bool negativeExponent, int exponentDigits)
{
    return kDisplayCells - 3 - (negativeExponent ? 1 : 0) - exponentDigits;
}

int MantissaDigits(Real mantissa, WORD decimals)
{
    return static_cast<int>(qkt::DecimalFixed(mantissa, decimals).size());
}

// Every digit of the mantissa stays on the display: a key that would push one
// off is refused, so that the display never shows another number.
bool MantissaFits(bool negativeExponent, int exponentDigits)
{
    return MantissaDigits(d_Mantissa, w_NbDecimal) <= MantissaRoom(negativeExponent, exponentDigits);
}

// The mantissa with its separators, then E, the exponent's sign and its
// digits, and the cursor.
void RedrawExponentEntry()
{
    DrawPendingNumber();  // the text is written here
    char mantissa[kDisplaySize];
    std::snprintf(mantissa, sizeof mantissa, "%c%s", qkt::SignBit(d_Mantissa) ? '-' : '+',
                  MantissaText(d_Mantissa, w_NbDecimal).c_str());
    CALC_INSERTMILLIERSIGN(mantissa);
    // The digits as typed, leading zeros included (E05).
    char exponent[kExponentDigits + 1] = "";
    const int width = std::clamp<int>(w_ExponentDigits, 0, kExponentDigits);
    unsigned rest = w_ExponentValue;
    for (int i = width - 1; i >= 0; --i, rest /= 10) exponent[i] = static_cast<char>('0' + rest % 10);
    exponent[width] = '\0';
    // A mantissa is far shorter than its buffer: the bound tells the compiler
    // that E, the sign, the exponent and the cursor always fit behind it.
    constexpr int kMantissaRoom = static_cast<int>(kDisplaySize) - kExponentDigits - 4;
    std::snprintf(sz_Display, kDisplaySize, "%.*sE%c%s_", kMantissaRoom, mantissa, b_ExponentNegative ? '-' : '+',
                  exponent);
    CALC_WRITENUMBER(h_DisplayDC, sz_Display, TRUE);
}

void ExponentChanged()
{
    d_CurrentNumber = ExponentEntryValue();
    RedrawExponentEntry();
}

BOOL ExponentDigit(WORD digit)
{
    if (digit > 9 || w_ExponentDigits >= kExponentDigits) return Refuse();
    if (!MantissaFits(b_ExponentNegative, w_ExponentDigits + 1)) return Refuse();
    w_ExponentValue = static_cast<WORD>(w_ExponentValue * 10 + digit);
    w_ExponentDigits += 1;
    ExponentChanged();
    return TRUE;
}

// The top-row keys that type A to F in base 16.
struct HexKey {
    WORD code;
    WORD digit;
};
const HexKey kHexKeys[] = {
    {kCodeSqrt, 10}, {kCodeExp, 11}, {kCodeLn, 12}, {kCodePower, 13}, {kCodeReciprocal, 14}, {kCodeSumPlus, 15},
};

}  // namespace

BOOL CALC_PROCESSNUMBER(HWND hWnd, WORD digit)
{
    tagPROFILE& p = ProfileValue;
    if (p.bOn == 0) {
        OffBox();
        return FALSE;
    }
    // Nothing sends more than a hexadecimal digit; anything else is refused.
    if (digit > kLargestDigit) return Refuse();
    if (!b_ExponentEntry && static_cast<int>(w_NbEntier) + w_NbDecimal > p.wMaxNumber) return Refuse();
    DropHypPrefix();
    if (b_StoPending) {
        b_StoPending = 0;
        SendMessage(hWnd, kMsgBlack, kCodeStoreDigit, MAKELPARAM(digit, 0));
        return FALSE;
    }
    if (b_RclPending) {
        b_RclPending = 0;
        SendMessage(hWnd, kMsgBlack, kCodeRecallDigit, MAKELPARAM(digit, 0));
        return FALSE;
    }
    if (b_FixPending || b_SciPending) {
        // A hexadecimal digit is no number of decimals: a wrong argument key.
        if (digit > 9) {
            b_FixPending = 0;
            b_SciPending = 0;
            return Refuse();
        }
        p.wSci = b_SciPending ? 1 : 0;
        b_FixPending = 0;
        b_SciPending = 0;
        if (p.dBaseShift == 10) p.wFix = digit;
        p.wOldFix = digit;
        RedrawNumber(TRUE);
        return TRUE;
    }
    p.bOn = 2;
    if (b_ExponentEntry) return ExponentDigit(digit);
    if (w_NbEntier == 0 && w_NbDecimal == 0) {
        d_CurrentNumber = 0;
        b_SignedMantissa = 0;
        sz_EntryText[0] = '\0';
    }
    const bool decimal = p.dBaseShift == 10;
    if (b_PointEntered) {
        if (w_NbDecimal >= p.wMaxDecimal) return Refuse();
        if (w_NbDecimal == 0) AppendEntryText('.');
        w_NbDecimal += 1;
        // In decimal the value comes from the text below.
        if (!decimal) d_CurrentNumber = digit / p.dBase + d_CurrentNumber;
        p.dBase = p.dBase * p.dBaseShift;
    } else {
        if ((p.dBaseShift == 8 && digit > 7) || (p.dBaseShift == 2 && digit > 1)) return Refuse();
        if (w_NbEntier >= p.wMaxEntier) return Refuse();
        w_NbEntier += 1;
        if (!decimal) d_CurrentNumber = p.dBase * d_CurrentNumber + digit;
    }
    if (decimal) {
        AppendEntryText(static_cast<char>('0' + digit));
        EntryTextChanged();
    }
    if (w_NbEntier == 1 || w_NbDecimal == 1) {
        b_DisplayFrozen = 0;
        NewOperand();
    }
    RedrawEntry(TRUE);
    return TRUE;
}

BOOL CALC_PROCESSPOINT(BOOL* erase)
{
    DrawPendingNumber();  // the point goes into the text shown
    (void)erase;  // stays set: the caller redraws over the background
    const bool noEntry = w_NbEntier == 0 && w_NbDecimal == 0;
    if (ProfileValue.dBaseShift != 10) {
        // In an integer base the point pages through a long number.
        if (noEntry) {
            w_DisplayPage += 1;
            if (w_DisplayPage > w_LastDisplayPage) w_DisplayPage = 0;
        }
        return FALSE;
    }
    if (b_PointEntered || b_ExponentEntry) return TRUE;
    b_PointEntered = 1;
    b_SignedMantissa = 0;
    if (w_NbEntier != 0) {
        // The cursor becomes the point, and the cursor goes behind it.
        std::size_t n = strnlen(sz_Display, kDisplaySize - 1);
        if (n > 0) sz_Display[n - 1] = '.';
        if (n + 1 < kDisplaySize) sz_Display[n++] = '_';
        sz_Display[n] = '\0';
    } else {
        CopyDisplayText(sz_Display, " 0._");
    }
    return TRUE;
}

BOOL CALC_PROCESSBKSPACE(HWND hWnd)
{
    tagPROFILE& p = ProfileValue;
    if (b_ExponentEntry) {
        // The exponent's digits go first, then the E with its sign.
        if (w_ExponentDigits > 0) {
            w_ExponentDigits -= 1;
            w_ExponentValue = static_cast<WORD>(w_ExponentValue / 10);
            ExponentChanged();
        } else if (b_SignedMantissa) {
            // Back to the signed number as +/- left it.
            CALC_RESETGLOBAL();
            d_CurrentNumber = d_Mantissa;
            b_SignedMantissa = 1;
            RedrawNumber(TRUE);
        } else {
            b_ExponentEntry = 0;
            b_ExponentNegative = 0;
            d_CurrentNumber = d_Mantissa;
            RedrawEntry(TRUE);
        }
        return TRUE;
    }
    if (w_NbEntier == 0 && w_NbDecimal == 0) {
        SendMessage(hWnd, kMsgBlack, kCodeClear, 0);
        return TRUE;
    }
    if (b_PointEntered && w_NbDecimal == 0) {
        b_PointEntered = 0;
        return FALSE;
    }
    // In decimal the last character goes (with the point before a last
    // decimal); the value is that of the rest.
    const bool decimal = p.dBaseShift == 10;
    const auto dropLast = [] {
        const std::size_t n = std::strlen(sz_EntryText);
        if (n > 0) sz_EntryText[n - 1] = '\0';
    };
    if (b_PointEntered) {
        w_NbDecimal -= 1;
        if (w_NbDecimal == 0) b_PointEntered = 0;
        p.dBase = p.dBase / p.dBaseShift;
        dropLast();
        if (w_NbDecimal == 0) dropLast();
        EntryTextChanged();
        return FALSE;
    }
    w_NbEntier -= 1;
    if (w_NbEntier > 0) {
        d_CurrentNumber = qkt::Trunc(d_CurrentNumber / p.dBase);
        if (decimal) {
            dropLast();
            EntryTextChanged();
        }
        return FALSE;
    }
    SendMessage(hWnd, kMsgBlack, kCodeClear, 0);
    return TRUE;
}

BOOL CALC_PROCESSCLEAR(HWND hWnd, WORD code, BOOL* erase)
{
    tagPROFILE& p = ProfileValue;
    if (p.bOn == 1) {
        b_PendingOp = 0;
        SendMessage(h_CALCWndCompute, kMsgResetStack, code, 0);
    }
    if (!b_DisplayFrozen) d_CurrentNumber = 0;
    if (p.bOn == 0 && p.wPower != kNoPowerCount) {
        KillTimer(hWnd, kTimerPower);
        SetTimer(hWnd, kTimerPower, kPowerTickMs, nullptr);
    }
    b_DisplayFrozen = 0;
    b_InptPending = 0;
    p.bOn = 1;
    NewOperand();
    CALC_RESETGLOBAL();
    const BOOL eraseFlag = erase != nullptr ? *erase : TRUE;
    if (b_YellowShift || b_BlueShift) {
        // A shift before the clear key: OFF.
        KillTimer(hWnd, kTimerPower);
        KillTimer(hWnd, kTimerFreeze);
        KillTimer(hWnd, kTimerRun);
        KillTimer(hWnd, kTimerLowPower);
        p.bOn = 0;
        DrawPendingNumber();
        sz_Display[0] = '\0';
        b_YellowShift = 0;
        b_BlueShift = 0;
        CALC_WRITENUMBER(h_DisplayDC, sz_Display, eraseFlag);
    } else {
        CALC_DISPLAYNUMBERTOSTRING(h_DisplayDC, d_CurrentNumber, w_NbEntier, p.wFix, p.szBaseDisplay, "", eraseFlag);
    }
    return TRUE;
}

BOOL CALC_PROCESSEXPONENT(HWND hWnd)
{
    (void)hWnd;
    tagPROFILE& p = ProfileValue;
    if (p.dBaseShift != 10 || b_ExponentEntry) return Refuse();
    const bool continuesSigned = w_NbEntier == 0 && w_NbDecimal == 0 && b_SignedMantissa;
    const bool typed = w_NbEntier != 0 || w_NbDecimal != 0;
    if ((continuesSigned || typed) &&
        MantissaDigits(d_CurrentNumber, continuesSigned ? w_SignedDecimals : w_NbDecimal) > MantissaRoom(false, 0))
        return Refuse();
    b_StoPending = 0;
    b_RclPending = 0;
    if (continuesSigned) {
        // The number +/- has just ended goes on, its operand already announced.
        w_NbEntier = 1;
        w_NbDecimal = w_SignedDecimals;
    } else if (!typed) {
        // Nothing typed yet: the mantissa is 1, a new number.
        d_CurrentNumber = 1;
        w_NbEntier = 1;
        b_PointEntered = 0;
        b_DisplayFrozen = 0;
        NewOperand();
    } else {
        b_SignedMantissa = 0;
    }
    p.bOn = 2;
    d_Mantissa = d_CurrentNumber;
    // What a backspace over the E goes back to, and typing goes on from.
    std::snprintf(sz_EntryText, kEntryTextSize, "%s%s", qkt::SignBit(d_Mantissa) ? "-" : "",
                  MantissaText(d_Mantissa, w_NbDecimal).c_str());
    b_ExponentEntry = 1;
    b_ExponentNegative = 0;
    w_ExponentDigits = 0;
    w_ExponentValue = 0;
    ExponentChanged();
    return TRUE;
}

BOOL CALC_PROCESSEXPONENTSIGN()
{
    if (!b_ExponentEntry) return FALSE;
    if (!b_ExponentNegative && !MantissaFits(true, w_ExponentDigits)) {
        MessageBeep(0);
        return TRUE;
    }
    b_ExponentNegative = b_ExponentNegative ? 0 : 1;
    ExponentChanged();
    return TRUE;
}

BOOL CALC_TakeNumber(Real value)
{
    tagPROFILE& p = ProfileValue;
    if (p.bOn == 0 || CALC_NumberOverflows(value)) return FALSE;
    DropHypPrefix();
    b_FixPending = 0;
    b_SciPending = 0;
    CALC_RESETGLOBAL();
    b_DisplayFrozen = 0;
    // As a typed number: the clear key first clears only it.
    p.bOn = 2;
    NewOperand();
    d_CurrentNumber = value;
    RedrawNumber(TRUE);
    return TRUE;
}

BOOL CALC_ASKHEXNUMBER(HWND hWndTarget, WORD code, Real base)
{
    if (base != 16) return FALSE;
    for (const HexKey& k : kHexKeys) {
        if (k.code == code) {
            SendMessage(hWndTarget, kMsgDigit, k.digit, 0);
            return TRUE;
        }
    }
    return FALSE;
}
