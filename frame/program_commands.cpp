// The Load and Save commands of the main window (the LOAD and SAVE keys):
// the file name dialog, then the program file, with the title showing the
// file's name.
#include <cstdio>
#include <cstring>

#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "program/program.h"

namespace {

// The name of the dialog's atom, whole (the file is opened by it); the
// atom is deleted. sz_FileName keeps as much of it as it holds.
bool TakeName(ATOM atom, char* name, int size)
{
    GlobalGetAtomName(atom, name, size);
    GlobalDeleteAtom(atom);
    const std::size_t n = strnlen(name, sizeof sz_FileName - 1);
    std::memcpy(sz_FileName, name, n);
    sz_FileName[n] = '\0';
    return name[0] != '\0';
}

void ShowFileInTitle()
{
    // The name right-aligned in 8 columns at least; the title is cut to fit.
    const char* name = sz_FileName;
    std::snprintf(sz_Title, sizeof sz_Title, "QKT Calc [%8.*s]", static_cast<int>(sizeof sz_Title - 12), name);
}

}  // namespace

void CALC_LoadCommand(HWND hWnd)
{
    const int answer = CALC_AskToSaveProgram(hWnd);
    if (answer == IDCANCEL || (answer == IDYES && !b_Saved)) return;
    const ATOM atom = FILE_NAME(h_CALCInst, hWnd, "Load ");
    if (!atom) return;
    char name[256];
    if (!TakeName(atom, name, sizeof name)) return;
    SetCursor(LoadCursor(0, "IDC_WAIT"));
    if (CALC_LOADPRGM(hWnd, name)) ShowFileInTitle();
    SetCursor(LoadCursor(0, "IDC_ARROW"));
    // Before any file was named the window's title is the first one.
    if (sz_Title[0]) SetWindowText(hWnd, sz_Title);
}

void CALC_SaveCommand(HWND hWnd)
{
    const ATOM atom = FILE_NAME(h_CALCInst, hWnd, "Save ");
    if (!atom) return;
    char name[256];
    if (!TakeName(atom, name, sizeof name)) return;
    SetCursor(LoadCursor(0, "IDC_WAIT"));
    b_Saved = static_cast<std::int16_t>(CALC_SAVEPRGM(hWnd, name));
    SetCursor(LoadCursor(0, "IDC_ARROW"));
    // The title names the file the program is in: a file not written is not.
    if (b_Saved) {
        ShowFileInTitle();
        SetWindowText(hWnd, sz_Title);
    }
}
