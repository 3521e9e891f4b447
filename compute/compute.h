// The compute window: operator stack, binary and unary operations, INPUT
// register, statistics, registers.
#pragma once

#include "frame/calc_globals.h"
#include "memory/memory.h"

void CALC_INITCOMPUTE(HWND hParent);
LRESULT CALC_WndProcCompute(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

Real CALC_COMPUTEBINARYOP(HWND hWnd, WORD code, LPARAM lParam, tagCOMPUTEREQ request);
Real CALC_COMPUTEUNARYOP(HWND hWnd, WORD code, LPARAM lParam, tagCOMPUTEREQ request);

// What the compute window holds, for tools and tests.
struct ComputeView {
    Real dInputValue;
    bool inputSet, newOperand, equalDone;
    unsigned stackLevel, parenLevel;
};
ComputeView CALC_InspectCompute();

void CALC_ResetComputeModule();
