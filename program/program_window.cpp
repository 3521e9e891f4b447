// The program window: a hidden child of the face that will own the program
// memory and run programs. For now it exists so that the keys the display
// hands on have a receiver; it records nothing yet.
#include "frame/calc_globals.h"
#include "program/program.h"

void CALC_INITPROGRAMM(HWND hWndParent)
{
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = CALC_WndProcProgramm;
    wc.hInstance = h_CALCInst;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "Programm";
    if (!RegisterClass(&wc)) {
        CALC_ErrorBox(55, "CALCPRG");
        return;
    }
    h_CALCWndProgramm = CreateWindow("Programm", "", WS_CHILD, 0, 0, 0, 0, hWndParent, 0, h_CALCInst, nullptr);
}

LRESULT CALC_WndProcProgramm(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hWnd, message, wParam, lParam);
}

ProgramView CALC_InspectProgram()
{
    return ProgramView{false, 0, 0};
}

void CALC_ResetProgramModule() {}
