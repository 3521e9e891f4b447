/*
 * Resets every module, takes the settings file if one is named, then runs WinMain to its end.
 */
#include "frame/entry.h"

#include "frame/calc_globals.h"
#include "frame/frame.h"

int CALC_RunApplication(const char* settingsFile, HINSTANCE previous)
{
    CALC_ResetAll();
    if (settingsFile && *settingsFile) CALC_SetSettingsFile(settingsFile);
    char commandLine[] = "";
    return WinMain(1, previous, commandLine, SW_SHOWNORMAL);
}
