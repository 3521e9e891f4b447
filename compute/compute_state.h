// The state of the compute window, shared by the files of compute/ only.
#pragma once

#include "frame/calc_globals.h"

// One pending operand with the operator that follows it.
struct tagOPERENTRY {
    Real dValue;
    WORD wOperator;  // command code; 0 none, 60 an open parenthesis
    WORD wPriority;
};

constexpr WORD kOperStackTop = 20;  // entries 0..20
constexpr WORD kMaxParenLevel = 11;

extern tagOPERENTRY OperStack[kOperStackTop + 1];
extern WORD w_StackLevel;  // the entry that receives the incoming operand
extern WORD w_ParenLevel;
extern std::int16_t b_NewOperand;
extern std::int16_t b_EqualDone;
extern Real d_InputValue;  // the INPUT register
extern std::int16_t b_InputSet;

// The compute window's reports go to the key master, wParam 0, lParam 0.
void CALC_ComputeReport(UINT message);
// An explicit check failed: i_errno = 1 and the report. Returns false.
bool CALC_ComputeFail(UINT message);
// The key INPT as if pressed, before a second result goes into the INPUT
// register: the display answers with a nested INPT request of its number.
// A running program ignores it.
void CALC_PressInpt();
// The INPUT register is loaded together with its flag, also while a running
// program leaves the INPT key press unanswered.
void CALC_LoadInput(Real v);

// Empties the operator stack and the INPUT register (the clear key).
void CALC_ResetOperStack();

// The operator of a pending entry applied to its value y and the right
// operand x. Returns false after reporting an error; *result is then unset.
bool CALC_ApplyBinaryOperator(WORD code, Real y, Real x, Real* result);

// One unary request, as the frame hands it to the operations.
struct tagUNARYCALL {
    HWND hWnd;
    WORD code;
    LPARAM lParam;
    tagCOMPUTEREQ request;  // request.dNumber is x
};

// A group of unary operations. Returns false when the code is not one of the
// group's; otherwise *answer is what the request answers with.
using CALC_UnaryGroup = bool (*)(const tagUNARYCALL& call, Real* answer);

bool CALC_ParenthesisOp(const tagUNARYCALL& call, Real* answer);
bool CALC_ScientificOp(const tagUNARYCALL& call, Real* answer);
bool CALC_StatisticsOp(const tagUNARYCALL& call, Real* answer);
