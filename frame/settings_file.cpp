#include <string>

#include "frame/calc_globals.h"
#include "frame/frame.h"

namespace {
std::string s_settingsPath;
}

void CALC_SetSettingsFile(const char* path)
{
    s_settingsPath = path ? path : "";
}

void CALC_GetPrivateProfileValue()
{
    ProfileFile = ProfileValue;
}

void CALC_WritePrivateProfileValue() {}

void CALC_ResetSettingsFile()
{
    s_settingsPath.clear();
}
