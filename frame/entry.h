// Starting the calculator: the one header a shell includes.
#pragma once

#include "platform/platform.h"

// Runs the whole calculator from its initial state on the started platform
// until its main window is gone. settingsFile: the settings to read at the
// start and write at the end (nullptr: the defaults, nothing written).
// previous: 1 when another copy of the program runs. Returns WinMain's code.
int CALC_RunApplication(const char* settingsFile, HINSTANCE previous);
