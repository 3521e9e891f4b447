// The help window: the guide of the calculator, opened from the Help menu.
#pragma once

#include "platform/platform.h"

enum class HelpTopicId { Index, Keyboard, Commands, Procedures, UsingHelp };

// The contexts of HELP_CONTEXT.
constexpr DWORD kHelpContextKeyboard = 29;
constexpr DWORD kHelpContextCommands = 30;
constexpr DWORD kHelpContextProcedures = 31;
constexpr DWORD kHelpContextUsing = 0xFFFFFFFC;

struct HelpTopic {
    const char* const* lines;
    int count;
};
HelpTopic CALC_HelpTopic(HelpTopicId id);

// The help commands of the system menu.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;

// Opens the help window at a topic (HELP_INDEX, HELP_CONTEXT with one of the
// contexts above) or closes it (HELP_QUIT).
BOOL CALC_WinHelp(HWND hWnd, const char* helpFile, UINT command, DWORD data);

struct HelpView {
    bool open;
    HelpTopicId topic;
    int topLine;
};
HelpView CALC_InspectHelp();
void CALC_ResetHelpModule();
