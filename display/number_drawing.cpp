// Drawing a display text: decimal texts in 13-pixel cells with the user's
// signs drawn into the cell before them, integer-base texts in pages of eight
// characters ending at x = 155.
#include <cstring>

#include "display/display.h"
#include "display/display_state.h"
#include "display/number_text.h"
#include "frame/calc_globals.h"

using namespace dsp;

namespace {
constexpr int kCellWidth = 13;
constexpr int kDecimalTextX = -1;
constexpr int kIntegerTextEnd = 155;
constexpr int kPageDigitX = 12;
constexpr int kPageLength = 8;

// The cap bounds the scan even when no terminator comes within kCalcTextSize - 1 characters.
int TextLength(const char* text)
{
    return static_cast<int>(strnlen(text, kCalcTextSize - 1));
}
}  // namespace

void CALC_LayoutDecimalCells(const char* text, CalcDecimalCells* out)
{
    if (text == nullptr) text = "";
    const int len = TextLength(text);
    int cells = 0;
    bool afterExponent = false;
    for (int i = 0; i < len; ++i) {
        const char c = text[i];
        if (c == '+') {
            if (!afterExponent) out->cells[cells++] = ' ';
        } else if (c != ',' && c != '.') {
            out->cells[cells++] = c;
            if (c == 'E' || c == 'e') afterExponent = true;
        }
    }
    // An entry of 13 digits, which the entry limits allow, keeps every digit
    // in the 13 cells: the blank of its '+' goes first, then the cursor.
    const bool dropBlank = cells > kDisplayCells && out->cells[0] == ' ';
    if (dropBlank) std::memmove(out->cells, out->cells + 1, static_cast<std::size_t>(--cells));
    if (cells > kDisplayCells && out->cells[cells - 1] == '_') --cells;
    out->cells[cells] = '\0';
    out->cellCount = cells;

    int x = kDecimalTextX - (dropBlank ? kCellWidth : 0);
    out->markCount = 0;
    for (int i = 0; i < len; ++i) {
        const char c = text[i];
        if (c == ',' || c == '.')
            out->marks[out->markCount++] = CalcSignMark{x - kCellWidth, c};
        else
            x += kCellWidth;
    }
}

// Page 0 holds the lowest digits. With 20 characters the last page is 2: page 0 shows 8 from index
// 12 at x = 51, and page 2 shows the first 4 at x = 103.
CalcIntegerPage CALC_LayoutIntegerPage(const char* text, WORD page)
{
    CalcIntegerPage p{};
    const int n = text ? TextLength(text) : 0;
    p.lastPage = static_cast<WORD>(n > 0 ? (n - 1) / kPageLength : 0);
    // A page left over from a longer number falls back to 0.
    p.page = page > p.lastPage ? 0 : page;
    // -1 means that everything fits on one page and no page digit is drawn.
    p.pageDigit = p.lastPage != 0 ? p.page : -1;
    if (n == 0) {
        p.x = kIntegerTextEnd;
        return p;
    }
    const int rest = n - kPageLength * p.page;
    p.count = p.page >= p.lastPage ? ((n - 1) % kPageLength) + 1 : kPageLength;
    p.start = rest - p.count;
    p.x = kIntegerTextEnd - kCellWidth * p.count;
    return p;
}

void dsp::DrawDecimalText(const char* text, char millierSign, char decimalSign)
{
    CalcDecimalCells layout;
    CALC_LayoutDecimalCells(text, &layout);
    w_TextX = kDecimalTextX;
    TextOut(h_DisplayDC, kDecimalTextX, w_TextY, layout.cells, layout.cellCount);
    for (int i = 0; i < layout.markCount; ++i) {
        const CalcSignMark& m = layout.marks[i];
        TextOut(h_DisplayDC, m.x, w_TextY, m.sign == ',' ? &millierSign : &decimalSign, 1);
    }
    w_TextX = static_cast<std::int16_t>(kDecimalTextX + kCellWidth * layout.cellCount);
}

BOOL CALC_WRITENUMBER(HDC hDC, const char* text, BOOL erase)
{
    // What waits is drawn first, into the text it replaces.
    DrawPendingNumber();
    if (ProfileValue.bOpen == 0) return TRUE;
    if (text == nullptr) text = "";
    if (erase)
        BitBlt(h_DisplayDC, 0, 0, bm_Display.bmWidth, bm_Display.bmHeight, h_MemDC, 0, 0, SRCCOPY);

    if (b_DisplayFrozen || b_PrgmMode || ProfileValue.bOn == 0) {
        // A program line starts with its number, not with a sign or blank:
        // it begins in the second cell, where the left edge cuts nothing.
        const int x = b_PrgmMode && !b_DisplayFrozen ? kDecimalTextX + kCellWidth : kDecimalTextX;
        w_TextX = static_cast<std::int16_t>(x);
        TextOut(hDC, x, w_TextY, text, TextLength(text));
    } else if (ProfileValue.dBaseShift == 10) {
        DrawDecimalText(text, ProfileValue.szMillierSign[0], ProfileValue.szDecimalSign[0]);
    } else {
        w_TextX = kIntegerTextEnd;
        const CalcIntegerPage p = CALC_LayoutIntegerPage(text, w_DisplayPage);
        w_LastDisplayPage = p.lastPage;
        w_DisplayPage = p.page;
        if (p.pageDigit >= 0) {
            const char digit = static_cast<char>('0' + p.pageDigit);
            TextOut(hDC, kPageDigitX, w_TextY, &digit, 1);
        }
        TextOut(hDC, p.x, w_TextY, text + p.start, p.count);
    }
    CALC_DISPLAYSTATUS(hDC);
    return TRUE;
}
