// The texts of the display, built without a window: the printf-like real
// formatting, the decimal text of a number and the cell layout of a text.
// The display functions of display.h are built on these.
#pragma once

#include "number/real.h"
#include <cstddef>

#include "platform/platform.h"

// Every text buffer given to CALC_INSERTMILLIERSIGN and CALC_CVTNUMBERTOSTRING
// holds at least this many bytes (the size of the display text).
constexpr std::size_t kCalcTextSize = 220;

// "%+-W.Df" (exponent false) or "%+-W.DE" (exponent true) followed by suffix,
// of the value, written into out (size bytes, always terminated): sign always, left-justified
// in a field of |width| characters padded with blanks, `decimals` decimals with
// correct rounding, no point without decimals; the exponent as 'E', its sign
// and at least three digits. Independent of the locale. When the text would not
// fit, the decimals are reduced first, then the padding, then the suffix is cut.
// Returns the length written.
int CALC_PrintReal(char* out, std::size_t size, Real value, int width, int decimals, bool exponent,
                   const char* suffix);

// The decimal-base display text of number before the separators are put in,
// the number's digits correctly rounded to what the 13 cells hold (the sign
// takes one): FIX n (decimals) n decimals, fewer where they do not fit, the
// exponent form (at most 7 decimals) where the integer digits do not fit or
// below 1e-12; ALL (decimals 0) the fixed form while it shows the number as
// finely as the exponent form, trailing zeros dropped; scientific: always the
// exponent form, SCI 0 with the mantissa's own decimals. The exponent is
// never cut. An entry (suffix "_") shows the decimals typed. maxEntier is
// the settings' wMaxEntier. out holds kCalcTextSize bytes; the text leaves
// room for the separators that CALC_INSERTMILLIERSIGN adds.
void CALC_FormatDecimalText(char* out, Real number, WORD width, WORD decimals, WORD maxEntier,
                            const char* suffix, bool scientific = false);

// Decimal cells: what one TextOut at x = -1 draws, and where the user's signs
// go. Never more than the 13 cells: a longer entry loses its blank sign cell,
// then its cursor.
struct CalcSignMark {
    int x;      // left edge of the cell the sign is drawn into
    char sign;  // ',' thousands or '.' decimal (intermediate form)
};
struct CalcDecimalCells {
    char cells[kCalcTextSize];
    int cellCount;
    CalcSignMark marks[kCalcTextSize];
    int markCount;
};
void CALC_LayoutDecimalCells(const char* text, CalcDecimalCells* out);

// Integer bases: which characters of text page `page` shows, where, and the
// page digit. A page above the last one shows page 0 (page then says so).
struct CalcIntegerPage {
    WORD page;      // the page shown
    WORD lastPage;  // (length - 1) / 8
    int start;      // first character shown
    int count;      // characters shown
    int x;          // where they start; they end at x = 155
    int pageDigit;  // the digit drawn at x = 12, or -1 for none
};
CalcIntegerPage CALC_LayoutIntegerPage(const char* text, WORD page);
