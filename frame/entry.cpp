#include "frame/entry.h"

#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "platform/extensions.h"

int CALC_RunApplication(const char* settingsFile, HINSTANCE previous, const char* recoveryFile)
{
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
