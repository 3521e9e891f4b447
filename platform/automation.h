// The hooks of a runner that drives the calculator from a script instead of
// a user (the headless runner of `qkt keys` and the tests). Optional: without
// one the platform shows every box and dialog on the screen. Installed with
// platform_start; called from the pump's thread only.
#pragma once

#include "platform/platform.h"

namespace qkt {

class Automation {
public:
    virtual ~Automation() = default;

    // A message box about to be shown. Returns the button id (IDOK, IDYES …)
    // when the runner answers it itself, or 0 to let the platform show it as
    // a modal box on the screen. Strings valid only during the call.
    virtual int answer_box(HWND owner, const char* text, const char* caption, UINT style) = 0;

    // A modal dialog is on the screen, its focus set, its loop about to run.
    // The runner may queue input for it here.
    virtual void modal_dialog_shown(HWND dlg) { (void)dlg; }

    // The calculator did one step of a long computation (a line of a running
    // program) without waiting for input (a virtual clock may move on).
    virtual void busy_step() {}

    // false: nobody looks at the screen while the pump is busy, so only the
    // waiting pump presents (reads of the screen still see every change).
    virtual bool shows_frames() { return true; }

    // false: nobody ever looks at the screen (a fuzzer): the platform neither
    // composes nor presents it; reads of the screen still compose it.
    virtual bool shows_screen() { return true; }
};

Automation* platform_automation();

}  // namespace qkt
