// The question before unsaved program lines would be lost (clearing the
// program, loading another, closing the calculator).
#include "frame/calc_globals.h"
#include "program/program.h"

int CALC_AskToSaveProgram(HWND owner)
{
    // The top line alone is nothing to save (and a save of it writes no file).
    if (b_Saved || w_IdxMaxPrgLine == 0) return IDNO;
    const int answer =
        MessageBox(owner, "Save the previous Programm ?", kBoxCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) SendMessage(h_CALCWnd, WM_SYSCOMMAND, kSysSave, 0);
    return answer;
}
