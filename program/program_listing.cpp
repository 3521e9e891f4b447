// The text of a program line as the display shows it in program mode: the
// line number, the label of the first key right-aligned in four columns, and
// the argument as one hexadecimal digit.
#include <cstdio>
#include <cstring>

#include "frame/calc_globals.h"
#include "program/program_state.h"

namespace {

struct StoreOperator {
    WORD code;
    char text;
};
constexpr StoreOperator kStoreOperators[] = {{kCodeAdd, '+'}, {kCodeSubtract, '-'}, {kCodeMultiply, '*'}, {kCodeDivide, '/'}};

}  // namespace

char CALC_PrgOperatorChar(WORD code)
{
    for (const StoreOperator& op : kStoreOperators)
        if (op.code == code) return op.text;
    return '?';  // only a record from a file can hold another code here
}

WORD CALC_PrgStoreOperator(char text)
{
    for (const StoreOperator& op : kStoreOperators)
        if (op.text == text) return op.code;
    return 0;
}

void CALC_FormatPrgLine(const tagPRGLINE& line, unsigned number, char* text, std::size_t size)
{
    if (text == nullptr || size == 0) return;
    // A label from a file may fill its field without a NUL.
    char label[sizeof line.szLabel + 1];
    const std::size_t n = strnlen(line.szLabel, sizeof line.szLabel);
    std::memcpy(label, line.szLabel, n);
    label[n] = '\0';

    if (line.wMsg3 != 0)
        std::snprintf(text, size, "%03u %4s%c %1X", number, label, CALC_PrgOperatorChar(line.wCode2), line.wCode3);
    else if (line.wMsg2 != 0)
        std::snprintf(text, size, "%03u %4s  %1X", number, label, line.wCode2);
    else if (line.wMsg1 != 0 && std::strcmp(label, kPrgDigitLabel) == 0)
        std::snprintf(text, size, "%03u %4s  %1X", number, label, line.wCode1);
    else if (line.wMsg1 != 0)
        std::snprintf(text, size, "%03u %4s", number, label);
    else
        std::snprintf(text, size, "%03u-", number);
}

void CALC_PRGFORMATLINE(char* text, std::size_t size)
{
    tagPRGLINE line;
    CALC_ReadPrgLine(w_IdxCurPrgLine, &line);
    CALC_FormatPrgLine(line, w_IdxCurPrgLine, text, size);
}

namespace prg {

void ShowCurrentLine(WPARAM showNumberAfter)
{
    char text[kPrgTextSize];
    CALC_PRGFORMATLINE(text, sizeof text);
    SendMessage(h_CALCWndDisplay, kMsgShowText, showNumberAfter, reinterpret_cast<LPARAM>(text));
}

}  // namespace prg
