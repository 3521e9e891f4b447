// The program window: program memory, program-mode keys, run loop.
#pragma once

#include "platform/platform.h"

void CALC_INITPROGRAMM(HWND hWndParent);
LRESULT CALC_WndProcProgramm(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

struct ProgramView {
    bool editMode;
    unsigned curLine, maxLine;
};
ProgramView CALC_InspectProgram();

void CALC_ResetProgramModule();
