// System commands that show nothing yet: the help and the program files
// each arrive with their own windows.
#include "frame/calc_globals.h"
#include "frame/frame.h"

void CALC_LoadCommand(HWND) {}
void CALC_SaveCommand(HWND) {}
