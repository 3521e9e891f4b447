// Copy and paste of the displayed number: the keyboard's Ctrl+C, Ctrl+Insert,
// Ctrl+Shift+C, Ctrl+V, Shift+Insert and the system menu's items. A paste
// gives the display the number whole; in program mode it presses the face keys
// that type it, so that it records.
#include "display/display.h"
#include "face/face.h"
#include "frame/calc_globals.h"
#include "frame/clipboard_text.h"
#include "frame/frame.h"
#include "platform/clipboard.h"

namespace {

int Base()
{
    const Real b = ProfileValue.dBaseShift;
    return b == 16 ? 16 : b == 8 ? 8 : b == 2 ? 2 : 10;
}

void Press(int id) { SendMessage(h_CALCWndDesk, WM_COMMAND, static_cast<WPARAM>(id), 0); }

}  // namespace

void CALC_CopyNumber(bool full)
{
    const DisplayView d = CALC_InspectDisplay();
    // Off, the display shows nothing; in program mode a program line.
    if (ProfileValue.bOn == 0 || d.prgmMode) return;
    const std::optional<std::string> text = CALC_CopyText(d.szDisplay, d.dCurrentNumber, Base(), full);
    if (text) SetClipboardText(text->c_str());
}

void CALC_PasteNumber()
{
    // Longer than any number the calculator takes: no number.
    char text[256];
    const int length = GetClipboardText(text, sizeof text);
    const tagPROFILE& p = ProfileValue;
    const bool readable = length < static_cast<int>(sizeof text) && p.bOn != 0 && !b_RunMode;
    if (readable && CALC_InspectDisplay().prgmMode) {
        // In a program the paste is the keys that type the number.
        const std::optional<std::vector<int>> keys =
            CALC_PasteKeys(text, Base(), EntryLimits{p.wMaxEntier, p.wMaxDecimal, p.wMaxNumber});
        if (keys) {
            // The digits are typed on the black plane.
            CALC_SelectPlane(false, false);
            for (const int id : *keys) Press(id);
            return;
        }
    } else if (readable) {
        const std::optional<Real> value = CALC_PasteValue(text, Base());
        if (value && CALC_TakeNumber(*value)) return;
    }
    MessageBeep(0);
}

void CALC_SelectPlane(bool blue, bool yellow)
{
    const FaceView now = CALC_InspectFace();
    if (now.blueSelect == blue && now.yellowSelect == yellow) return;
    // A select key toggles its own plane and replaces the other one.
    if (blue)
        Press(kKeyBlue);
    else if (yellow)
        Press(kKeyYellow);
    else
        Press(now.blueSelect ? kKeyBlue : kKeyYellow);
}
