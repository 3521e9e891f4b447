// The command codes of the three key planes. A code travels as the wParam of
// kMsgBlack, kMsgBlue or kMsgYellow and is stored in program lines and files,
// so the values never change; the string resource of the same number is its
// label. A leaf: it includes nothing of ours.
#pragma once

#include <cstdint>

constexpr std::uint16_t kCodeNone = 0;  // no function on that plane
constexpr std::uint16_t kCodeClear = 1;
constexpr std::uint16_t kCodeFix = 2;
constexpr std::uint16_t kCodePoint = 3;
constexpr std::uint16_t kCodeEquals = 4;
constexpr std::uint16_t kCodeAdd = 5;
constexpr std::uint16_t kCodeSubtract = 6;
constexpr std::uint16_t kCodeMultiply = 7;
constexpr std::uint16_t kCodeDivide = 8;
constexpr std::uint16_t kCodePower = 9;
constexpr std::uint16_t kCodeSwapRadix = 10;  // swaps the decimal and thousands signs
constexpr std::uint16_t kCodeMod = 11;
constexpr std::uint16_t kCodeAnd = 12;
constexpr std::uint16_t kCodeOr = 13;
constexpr std::uint16_t kCodeXor = 14;
constexpr std::uint16_t kCodeNot = 15;
constexpr std::uint16_t kCodeShiftLeft = 16;
constexpr std::uint16_t kCodeShiftRight = 17;
constexpr std::uint16_t kCodeSin = 20;
constexpr std::uint16_t kCodeCos = 21;
constexpr std::uint16_t kCodeTan = 22;
constexpr std::uint16_t kCodeAsin = 23;
constexpr std::uint16_t kCodeAcos = 24;
constexpr std::uint16_t kCodeAtan = 25;
constexpr std::uint16_t kCodeLog = 26;
constexpr std::uint16_t kCodeLn = 27;
constexpr std::uint16_t kCodeSqrt = 28;
constexpr std::uint16_t kCodeReciprocal = 29;
constexpr std::uint16_t kCodeExp = 30;
constexpr std::uint16_t kCodeChangeSign = 31;
constexpr std::uint16_t kCodeSquare = 32;
constexpr std::uint16_t kCodeTenPower = 33;
constexpr std::uint16_t kCodePercent = 34;
constexpr std::uint16_t kCodePercentChange = 35;
constexpr std::uint16_t kCodeToPolar = 36;
constexpr std::uint16_t kCodeToRect = 37;
constexpr std::uint16_t kCodePi = 38;
constexpr std::uint16_t kCodeBackspace = 39;
constexpr std::uint16_t kCodeIntPart = 40;
constexpr std::uint16_t kCodeFracPart = 41;
constexpr std::uint16_t kCodeLast = 42;
constexpr std::uint16_t kCodeClearStat = 43;
constexpr std::uint16_t kCodeSumPlus = 44;
constexpr std::uint16_t kCodeSumMinus = 45;
constexpr std::uint16_t kCodeWeightedMean = 46;
constexpr std::uint16_t kCodeMeans = 47;
constexpr std::uint16_t kCodeDeviations = 48;
constexpr std::uint16_t kCodeEstimateX = 49;
constexpr std::uint16_t kCodeEstimateY = 50;
constexpr std::uint16_t kCodeSlope = 51;
constexpr std::uint16_t kCodeAll = 52;
constexpr std::uint16_t kCodeShow = 53;
constexpr std::uint16_t kCodeAbs = 54;
constexpr std::uint16_t kCodeRound = 55;
constexpr std::uint16_t kCodeInpt = 56;
constexpr std::uint16_t kCodeSwap = 57;
constexpr std::uint16_t kCodeCombinations = 58;
constexpr std::uint16_t kCodePermutations = 59;
constexpr std::uint16_t kCodeOpenParen = 60;
constexpr std::uint16_t kCodeCloseParen = 61;
constexpr std::uint16_t kCodeExponent = 62;  // E: the exponent of the number being typed
constexpr std::uint16_t kCodeHyp = 63;       // prefix: the next trigonometric key is hyperbolic
constexpr std::uint16_t kCodeSci = 64;       // exponent form; a digit gives the decimals
constexpr std::uint16_t kCodeToHours = 65;   // H.MMSS to decimal hours
constexpr std::uint16_t kCodeToHms = 66;     // decimal hours to H.MMSS
constexpr std::uint16_t kCodeToDegrees = 67;
constexpr std::uint16_t kCodeToRadians = 68;
// Requests of HYP and a trigonometric key. The keys themselves are stored in
// programs, never these codes.
constexpr std::uint16_t kCodeSinh = 70;
constexpr std::uint16_t kCodeCosh = 71;
constexpr std::uint16_t kCodeTanh = 72;
constexpr std::uint16_t kCodeAsinh = 73;
constexpr std::uint16_t kCodeAcosh = 74;
constexpr std::uint16_t kCodeAtanh = 75;
constexpr std::uint16_t kCodeRunStop = 100;
constexpr std::uint16_t kCodeProgramMode = 101;  // also the first key of the top line
constexpr std::uint16_t kCodeReturn = 102;
constexpr std::uint16_t kCodeLoad = 103;
constexpr std::uint16_t kCodeSave = 104;
constexpr std::uint16_t kCodeStepForward = 105;
constexpr std::uint16_t kCodeStepBack = 106;
constexpr std::uint16_t kCodeClearProgram = 107;
constexpr std::uint16_t kCodeGoto = 108;
constexpr std::uint16_t kCodeLabel = 109;
constexpr std::uint16_t kCodeXeq = 110;
constexpr std::uint16_t kCodeTestLessEqual = 111;
constexpr std::uint16_t kCodeTestZero = 112;
constexpr std::uint16_t kCodeEnd = 113;  // the end of a program: back to the top line
constexpr std::uint16_t kCodeDecimal = 180;
constexpr std::uint16_t kCodeHex = 181;
constexpr std::uint16_t kCodeOctal = 182;
constexpr std::uint16_t kCodeBinary = 183;
constexpr std::uint16_t kCodeDeg = 184;
constexpr std::uint16_t kCodeRad = 185;
constexpr std::uint16_t kCodeGrd = 186;
constexpr std::uint16_t kCodeRecall = 200;
constexpr std::uint16_t kCodeStore = 201;
constexpr std::uint16_t kCodeRecallDigit = 202;  // RCL completed by its register digit
constexpr std::uint16_t kCodeStoreDigit = 203;   // STO completed by its register digit
constexpr std::uint16_t kCodeClearRegisters = 204;
constexpr std::uint16_t kCodeFactorial = 225;

// STO+, STO-, STO* and STO/ carry the operator's code.
constexpr bool IsStoreOperator(std::uint16_t code)
{
    return code == kCodeAdd || code == kCodeSubtract || code == kCodeMultiply || code == kCodeDivide;
}

// The priority the display sends with a request of the compute window, which
// only compares them: a pending operator of equal or higher priority is
// worked out before the new one, so equal ones go from left to right.
constexpr std::uint16_t kPriorityNone = 0;      // ends or opens a calculation: it binds nothing
constexpr std::uint16_t kPriorityFunction = 1;  // a function of the number shown
constexpr std::uint16_t kPrioritySum = 2;
constexpr std::uint16_t kPriorityProduct = 3;
constexpr std::uint16_t kPriorityPower = 4;
constexpr std::uint16_t kPrioritySign = 6;

struct CodePriority {
    std::uint16_t code, priority;
};
// The requests whose priority is not kPriorityFunction.
constexpr CodePriority kCodePriorities[] = {
    {kCodeNone, kPriorityNone},          {kCodeEquals, kPriorityNone},       {kCodeCloseParen, kPriorityNone},
    {kCodeOpenParen, kPriorityNone},     {kCodeInpt, kPriorityNone},         {kCodePercentChange, kPriorityNone},
    {kCodeToPolar, kPriorityNone},       {kCodeToRect, kPriorityNone},       {kCodeLast, kPriorityNone},
    {kCodeSwap, kPriorityNone},          {kCodeAdd, kPrioritySum},           {kCodeSubtract, kPrioritySum},
    {kCodeMultiply, kPriorityProduct},   {kCodeDivide, kPriorityProduct},    {kCodeMod, kPriorityProduct},
    {kCodeAnd, kPriorityProduct},        {kCodeOr, kPriorityProduct},        {kCodeXor, kPriorityProduct},
    {kCodePower, kPriorityPower},        {kCodeChangeSign, kPrioritySign},
};

// The priority of the one- or two-operand request of code.
constexpr std::uint16_t OperatorPriority(std::uint16_t code)
{
    for (const CodePriority& c : kCodePriorities)
        if (c.code == code) return c.priority;
    return kPriorityFunction;
}
