/*
 * Starts a run of the calculator by putting its modules back to their initial state before WinMain
 * takes over, and on a sudden end of the session saves at once.
 */
#include "frame/entry.h"

#include "compute/compute.h"
#include "display/display.h"
#include "face/face.h"
#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "frame/help.h"
#include "platform/extensions.h"
#include "program/program.h"

void CALC_ResetAll()
{
    CALC_ResetGlobals();
    CALC_ResetFrameModule();
    CALC_ResetHelpModule();
    CALC_ResetFaceModule();
    CALC_ResetDisplayModule();
    CALC_ResetComputeModule();
    CALC_ResetProgramModule();
}

int CALC_RunApplication(const char* settingsFile, HINSTANCE previous, const char* recoveryFile)
{
    // The reset comes before the two paths are handed over, so it cannot undo them.
    CALC_ResetAll();
    if (settingsFile && *settingsFile) CALC_SetSettingsFile(settingsFile);
    if (recoveryFile) CALC_SetRecoveryFile(recoveryFile);
    char commandLine[] = "";
    return WinMain(1, previous, commandLine, SW_SHOWNORMAL);
}

void CALC_EndSessionNow()
{
    qkt::platform_end_session();
    CALC_KeepSession();
    CALC_WritePrivateProfileValue();
}
