// The key table of the face: places, pictures, legends and the command code of
// each plane. Data that the face (dispatch, layout, drawing), the build-time
// picture generator, the dialog templates and the tests read. A leaf: it
// includes nothing but the protocol.
#pragma once

#include <cstdint>

#include "protocol/commands.h"
#include "protocol/messages.h"

// One key of the face.
struct tagKEYDEF {
    int id;              // control id kKeyFirst..kKeyLast
    const char* stem;    // picture stem, "_UP" / "_DN" appended
    int x, y, width, height;
    const char* face;    // legend on the key (UTF-8)
    std::uint16_t black;  // black-plane code; for digit keys the digit
    std::uint16_t blue;
    std::uint16_t yellow;
    const char* blueLegend;    // printed legends above the key (UTF-8), "" if none
    const char* yellowLegend;
};
// The 37 keys, in the order of the face's dialog template, which is made from
// this table. Digit keys carry their digit as the black code; the dispatch
// knows them by id.
inline constexpr tagKEYDEF kKeyTable[] = {
    {kKeySqrt, "DB_SQUAR_X", 11, 142, 22, 16, "√x", kCodeSqrt, kCodeSquare, kCodeWeightedMean, "x²", "x̄w"},
    {kKeyExp, "DB_EXP_X", 42, 142, 22, 16, "eˣ", kCodeExp, kCodeTenPower, kCodeMeans, "10ˣ", "x̄,ȳ"},
    {kKeyLn, "DB_LOG_NEP", 73, 142, 22, 16, "LN", kCodeLn, kCodeLog, kCodeDeviations, "LOG", "Sx,Sy"},
    {kKeyPower, "DB_Y_EXP_X", 104, 142, 22, 16, "yˣ", kCodePower, kCodePercent, kCodeEstimateX, "%", "x̂,r"},
    {kKeyReciprocal, "DB_1_OVER_X", 135, 142, 22, 16, "1/x", kCodeReciprocal, kCodePercentChange, kCodeEstimateY,
     "%CHG", "ŷ,r"},
    {kKeySum, "DB_STAT_SUM", 166, 142, 22, 16, "Σ+", kCodeSumPlus, kCodeSumMinus, kCodeSlope, "Σ−", "m,b"},
    {kKeyStore, "DB_STO_MEMO", 11, 171, 22, 16, "STO", kCodeStore, kCodeToPolar, kCodeToRect, "→P", "→R"},
    {kKeyRecall, "DB_RCL_MEMO", 42, 171, 22, 16, "RCL", kCodeRecall, kCodeHyp, kCodePi, "HYP", "π"},
    {kKeySin, "DB_SIN_TRIGO", 73, 171, 22, 16, "SIN", kCodeSin, kCodeAsin, kCodeDeg, "ASIN", "DEG"},
    {kKeyCos, "DB_COS_TRIGO", 104, 171, 22, 16, "COS", kCodeCos, kCodeAcos, kCodeRad, "ACOS", "RAD"},
    {kKeyTan, "DB_TAN_TRIGO", 135, 171, 22, 16, "TAN", kCodeTan, kCodeAtan, kCodeGrd, "ATAN", "GRD"},
    {kKeyRunStop, "DB_RS_PRGM", 166, 171, 22, 16, "R/S", kCodeRunStop, kCodeProgramMode, kCodeReturn, "PRGM", "RTN"},
    {kKeyInput, "DB_INPUT_DATA", 11, 200, 53, 16, "INPUT", kCodeInpt, kCodeSwap, kCodeClearProgram, "SWAP", "CLPRGM"},
    {kKeyChangeSign, "DB_POS_MIN", 73, 200, 22, 16, "+/−", kCodeChangeSign, kCodeExponent, kCodeNone, "E", ""},
    {kKeyOpenParen, "DB_OPEN_PARENTH", 104, 200, 22, 16, "(", kCodeOpenParen, kCodeFix, kCodeSci, "FIX", "SCI"},
    {kKeyCloseParen, "DB_CLOSE_PARENTH", 135, 200, 22, 16, ")", kCodeCloseParen, kCodeEnd, kCodeAll, "END", "ALL"},
    {kKeyBackspace, "DB_BACK_SPACE", 166, 200, 22, 16, "←", kCodeBackspace, kCodeLoad, kCodeSave, "LD", "SA"},
    {kKeyXeq, "DB_XEQ_PRGM", 11, 229, 22, 16, "XEQ", kCodeXeq, kCodeGoto, kCodeLabel, "GTO", "LBL"},
    {kKeyDigit0 + 7, "DB_7_BUTTON", 55, 229, 28, 16, "7", 7, kCodeStepForward, kCodeTestLessEqual, "▼", "x≤y?"},
    {kKeyDigit0 + 8, "DB_8_BUTTON", 90, 229, 28, 16, "8", 8, kCodeStepBack, kCodeTestZero, "▲", "x=0?"},
    {kKeyDigit0 + 9, "DB_9_BUTTON", 125, 229, 28, 16, "9", 9, kCodeAbs, kCodeRound, "ABS", "RND"},
    {kKeyDivide, "DB_DIVIDE", 160, 229, 28, 16, "÷", kCodeDivide, kCodeIntPart, kCodeFracPart, "IP", "FP"},
    {kKeyBlue, "DB_BLUE_SELECT", 11, 258, 22, 16, "", kCodeNone, kCodeNone, kCodeNone, "", ""},
    {kKeyDigit0 + 4, "DB_4_BUTTON", 55, 258, 28, 16, "4", 4, kCodeHex, kCodeOctal, "HEX", "OCT"},
    {kKeyDigit0 + 5, "DB_5_BUTTON", 90, 258, 28, 16, "5", 5, kCodeDecimal, kCodeBinary, "DEC", "BIN"},
    {kKeyDigit0 + 6, "DB_6_BUTTON", 125, 258, 28, 16, "6", 6, kCodeToHours, kCodeToHms, "→HR", "→HMS"},
    {kKeyMultiply, "DB_MULTIPLY", 160, 258, 28, 16, "×", kCodeMultiply, kCodeToDegrees, kCodeToRadians, "→DEG", "→RAD"},
    {kKeyYellow, "DB_YELLOW_SELECT", 11, 287, 22, 16, "", kCodeNone, kCodeNone, kCodeNone, "", ""},
    {kKeyDigit0 + 1, "DB_1_BUTTON", 55, 287, 28, 16, "1", 1, kCodeMod, kCodeAnd, "MOD", "AND"},
    {kKeyDigit0 + 2, "DB_2_BUTTON", 90, 287, 28, 16, "2", 2, kCodeOr, kCodeXor, "OR", "XOR"},
    {kKeyDigit0 + 3, "DB_3_BUTTON", 125, 287, 28, 16, "3", 3, kCodeNot, kCodeNone, "NOT", ""},
    {kKeySubtract, "DB_MINUS", 160, 287, 28, 16, "−", kCodeSubtract, kCodeShiftLeft, kCodeShiftRight, "LSH", "RSH"},
    {kKeyClear, "DB_CLEAR", 11, 316, 22, 16, "C", kCodeClear, kCodeClear, kCodeClear, "OFF", ""},
    {kKeyDigit0, "DB_0_BUTTON", 55, 316, 28, 16, "0", 0, kCodeSwapRadix, kCodeCombinations, ".,", "Cn,r"},
    {kKeyPoint, "DB_POINT", 90, 316, 28, 16, ".", kCodePoint, kCodeShow, kCodePermutations, "SHOW", "Pn,r"},
    {kKeyEquals, "DB_EQUAL", 125, 316, 28, 16, "=", kCodeEquals, kCodeLast, kCodeFactorial, "LAST", "n!"},
    {kKeyAdd, "DB_ADD", 160, 316, 28, 16, "+", kCodeAdd, kCodeClearRegisters, kCodeClearStat, "CLRG", "CLΣ"},
};
static_assert(sizeof kKeyTable / sizeof kKeyTable[0] == kKeyCount);

const tagKEYDEF* CALC_KeyTable(int* count);
const tagKEYDEF* CALC_FindKey(int id);
