// Message boxes and beeps.
#include "platform/platform_state.h"

namespace {

// A box the back-end does not answer itself is to be shown on the screen as
// a modal box drawn by the platform, which does not exist yet: until then it
// answers with its default button at once.
int ShowModalBox(HWND, const char*, const char*, UINT style)
{
    switch (style & 0x0F) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    default: return IDOK;
    }
}

}  // namespace

using namespace qkt::detail;

int MessageBox(HWND owner, const char* text, const char* caption, UINT style)
{
    if (g.backend) {
        if (const int answer = g.backend->answer_box(owner, text ? text : "", caption ? caption : "", style))
            return answer;
    }
    return ShowModalBox(owner, text, caption, style);
}

BOOL MessageBeep(UINT type)
{
    if (g.backend) g.backend->beep(type);
    return TRUE;
}
