// The file name dialog's procedure and its text functions. Texts are cut to
// the size of the buffer they go to, never written past it.
#pragma once

#include <cstddef>

#include "platform/platform.h"

BOOL File_Dlg(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Takes the name field: 1 when a file name was chosen (its atom in A_NAME),
// 0 when the dialog stays (a new pattern, or no name).
BOOL FILE_GETNAME(HWND hDlg);
// Refills the list from DEFPATH and DEFSPEC, and the directory text; the
// name field gets DEFSPEC.
void FILE_UPDATELISTBOX(HWND hDlg);
// The extension of a pattern's name part (from its first '.') becomes the
// default extension, unless it holds '*' or '?'.
void FILE_CHANGEDEFEXT(char* ext, std::size_t extSize, const char* name);
// Splits source at its last '/': path gets what comes up to it and the '/',
// file what follows; without a '/', path is empty and file is source.
void FILE_SEPARATEFILE(HWND hDlg, char* path, std::size_t pathSize, char* file, std::size_t fileSize, const char* source);
// Appends ext to a name without any '.'.
void FILE_ADDEXT(char* name, std::size_t nameSize, const char* ext);
