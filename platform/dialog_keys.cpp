// The dialog manager's keys in a modal dialog: Tab and Shift+Tab move the
// focus between the controls with WS_TABSTOP (into an edit field with its
// text selected), Return presses the default push button (the one with the
// focus, else the template's default, else Ok), Escape presses Cancel,
// Space the push button with the focus. The '&' letter of a static text
// moves the focus to the control after it, that of a push button presses
// it: with Alt, or alone while the focus is on a control that takes no
// characters.
#include <strings.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/input.h"

namespace qkt::detail {

namespace {

constexpr DWORD kButtonTypeMask = 0x0F;
constexpr std::uint32_t kAltHeld = 1u << 29;


bool IsClass(HWND h, const char* name)
{
    char buffer[32];
    return GetClassName(h, buffer, sizeof buffer) > 0 && strcasecmp(buffer, name) == 0;
}

// Only the control's own style bits count. True also means that Win(h) is not null, which
// MoveFocus relies on.
bool CanFocus(HWND h)
{
    const Window* w = Win(h);
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// The dialog's control that holds the focus, 0 for none.
HWND FocusControl(HWND dlg)
{
    HWND h = g_wm->focus;
    // Climbs from the focused window to the direct child of dlg that holds it, so focus in a
    // window nested inside a control counts as that control's. When dlg itself has the focus the
    // climb passes it and gives 0.
    while (Window* w = Win(h)) {
        if (w->parent == dlg) return h;
        h = w->parent;
    }
    return 0;
}

void FocusControlOf(HWND control)
{
    SetFocus(control);
    // Win is asked again because the focus change sends messages whose handlers may destroy the
    // control. The selection travels in lParam: start 0 in the low word, end 0xFFFF in the high
    // word.
    if (Win(control) && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void MoveFocus(HWND dlg, bool backward)
{
    Window* d = Win(dlg);
    if (!d) return;
    std::vector<HWND> stops;
    for (HWND k : d->children)
        if (CanFocus(k) && (Win(k)->style & WS_TABSTOP)) stops.push_back(k);
    if (stops.empty()) return;
    const HWND current = FocusControl(dlg);
    std::size_t at = stops.size();
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == current) at = i;
    std::size_t next;
    // Here at equal to stops.size() means that the focus is on no tab stop, so the walk enters at
    // one end. Otherwise it wraps: of three stops, backward from 0 gives (0 + 3 - 1) % 3 = 2.
    // Adding the size first keeps the unsigned value from going below zero.
    if (at == stops.size()) next = backward ? stops.size() - 1 : 0;
    else next = backward ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
    FocusControlOf(stops[next]);
    ShowDefaultButton(dlg);
}

void Press(HWND dlg, int id)
{
    const HWND button = GetDlgItem(dlg, id);
    // An id without a button still sends its command, so Escape reaches a dialog that has no
    // Cancel button; a disabled button blocks it.
    if (button && !IsWindowEnabled(button)) return;
    SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(static_cast<WORD>(button), BN_CLICKED));
}

// The '&' letter of a control's text, 0 for none.
int Mnemonic(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // A doubled '&' stands for the character itself, and both are skipped: "A && &B" gives
        // 'b'.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return std::tolower(static_cast<unsigned char>(text[i + 1]));
    }
    return 0;
}

bool DoMnemonic(HWND dlg, int ch)
{
    Window* d = Win(dlg);
    if (!d || ch <= 0) return false;
    ch = std::tolower(ch);
    const std::vector<HWND> kids = d->children;
    const HWND current = FocusControl(dlg);
    std::size_t start = 0;
    // The search starts after the focused control and wraps, so repeated presses step through
    // fields that share a letter: with five controls and the focus on index 3 the order is 4, 0,
    // 1, 2, 3.
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i] == current) start = i + 1;
    for (std::size_t k = 0; k < kids.size(); ++k) {
        const std::size_t i = (start + k) % kids.size();
        Window* w = Win(kids[i]);
        if (!w || !CanFocus(kids[i]) || Mnemonic(w->title) != ch) continue;
        if (IsClass(kids[i], "static")) {
            if (w->style & SS_NOPREFIX) continue;
            // The label names the control after it.
            for (std::size_t j = i + 1; j < kids.size(); ++j) {
                if (CanFocus(kids[j]) && !IsClass(kids[j], "static")) {
                    FocusControlOf(kids[j]);
                    ShowDefaultButton(dlg);
                    return true;
                }
            }
            // The letter counts as handled even when nothing after the label can take the focus;
            // the search above does not wrap.
            return true;
        }
        if (IsPushButton(kids[i])) {
            Press(dlg, w->id);
            return true;
        }
        FocusControlOf(kids[i]);
        ShowDefaultButton(dlg);
        return true;
    }
    return false;
}

void ShowPressed(HWND button, bool pressed)
{
    Window* w = Win(button);
    if (!w || w->btnSelected == pressed) return;
    w->btnSelected = pressed;
    InvalidateRect(button, nullptr, FALSE);
    UpdateWindow(button);
}

}  // namespace

bool IsPushButton(HWND h)
{
    const Window* w = Win(h);
    if (!w || !IsClass(h, "button")) return false;
    const DWORD type = w->style & kButtonTypeMask;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Must run before ShowDefaultButton, which rewrites the style bits read here to follow the focus.
// The first default button wins, and without one defaultButtonId keeps its value.
void RememberDefaultButton(HWND dlg)
{
    if (Window* d = Win(dlg)) {
        for (HWND k : d->children) {
            if (IsPushButton(k) && (Win(k)->style & kButtonTypeMask) == BS_DEFPUSHBUTTON) {
                d->defaultButtonId = Win(k)->id;
                return;
            }
        }
    }
}

int DefaultButtonId(HWND dlg)
{
    const HWND focus = FocusControl(dlg);
    if (IsPushButton(focus)) return Win(focus)->id;
    const Window* d = Win(dlg);
    return d ? d->defaultButtonId : IDOK;
}

void ShowDefaultButton(HWND dlg)
{
    Window* d = Win(dlg);
    if (!d) return;
    const int id = DefaultButtonId(dlg);
    for (HWND k : d->children) {
        // Check boxes and other button types are skipped, as the code below would overwrite their
        // type bits.
        if (!IsPushButton(k)) continue;
        Window* w = Win(k);
        const DWORD style = (w->style & ~kButtonTypeMask) | (w->id == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (style != w->style) {
            w->style = style;
            InvalidateRect(k, nullptr, FALSE);
        }
    }
}

bool DialogKey(HWND dlg, const MSG& msg)
{
    if (!IsDescendant(dlg, msg.hwnd)) return false;
    const HWND focus = FocusControl(dlg);
    if (msg.message == WM_KEYDOWN) {
        switch (msg.wParam) {
        case VK_TAB:
            MoveFocus(dlg, GetKeyState(VK_SHIFT) < 0);
            g_input->swallowChar = '\t';
            return true;
        case VK_RETURN:
            g_input->swallowChar = '\r';
            Press(dlg, DefaultButtonId(dlg));
            return true;
        case VK_ESCAPE:
            g_input->swallowChar = 0x1B;
            Press(dlg, IDCANCEL);
            return true;
        case VK_SPACE:
            if (!IsPushButton(focus)) return false;
            g_input->swallowChar = ' ';
            // Space only shows the button pressed here; the command goes out at key up, if
            // btnSelected is still set.
            ShowPressed(focus, true);
            return true;
        default: break;
        }
        const int key = static_cast<int>(msg.wParam);
        // Virtual-key codes of letters and digits equal their upper case ASCII codes, hence the
        // lowering: Alt+S arrives as 0x53 and swallowChar becomes 0x73. The key is used up even
        // when no control has the letter.
        if ((static_cast<std::uint32_t>(msg.lParam) & kAltHeld) && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
            g_input->swallowChar = static_cast<unsigned>(std::tolower(key));
            DoMnemonic(dlg, key);
            return true;
        }
        return false;
    }
    if (msg.message == WM_KEYUP && msg.wParam == VK_SPACE && IsPushButton(focus) && Win(focus)->btnSelected) {
        ShowPressed(focus, false);
        Press(dlg, Win(focus)->id);
        return true;
    }
    // The upper limit keeps the value in the range that isalnum accepts.
    if (msg.message == WM_CHAR && msg.wParam > 0x20 && msg.wParam <= 0xFF && std::isalnum(static_cast<int>(msg.wParam))) {
        const bool typedInto = focus && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS);
        if (!typedInto) return DoMnemonic(dlg, static_cast<int>(msg.wParam));
    }
    return false;
}

}  // namespace qkt::detail
