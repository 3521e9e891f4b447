// Starting the calculator: the one header a shell includes.
#pragma once

#include "platform/platform.h"

// Runs the whole calculator from its initial state on the started platform
// until its main window is gone. settingsFile: the settings to read at the
// start and write at the end (nullptr: the defaults, nothing written).
// previous: 1 when another copy of the program runs. recoveryFile: where an
// unsaved program is kept against a crash (nullptr: the session is not kept
// while it runs). Returns WinMain's code.
int CALC_RunApplication(const char* settingsFile, HINSTANCE previous, const char* recoveryFile = nullptr);

// The session ends and nothing may wait any more (the display is gone): the
// settings and an unsaved program are kept at once, no box is shown. The
// shell ends the process afterwards.
void CALC_EndSessionNow();

// The place and size the main window asks for when CALC_RunApplication
// starts with that settings file (the settings are only read; the platform
// must be started): a shell may show the window before the calculator has
// started, where platform_top_level_rect puts it.
RECT CALC_MainWindowRect(const char* settingsFile);

// The large pictures of every start, nullptr-ended: a shell may have them
// unpacked while it starts (platform_prepare_pictures).
const char* const* CALC_StartPictures();
