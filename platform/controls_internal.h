// The standard controls of dialogs and the dialog manager's keys, shared
// between their files. Internal to platform/.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/ui_font.h"
#include "platform/window.h"

namespace qkt::detail {

// The classes "static", "edit" and "listbox", registered as built-in ones.
void EnsureControlClasses();
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);

// The font a window was given with WM_SETFONT (0: none), kept for the
// controls and for the dialog whose template names a font.
void SetWindowFont(HWND h, HFONT font);
HFONT WindowFont(HWND h);
// WM_SETFONT and WM_GETFONT of a control: true when message is one of them.
bool FontMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// A DC of the window with its font selected, released again by the caller
// with ReleaseDC (the font stays the window's).
HDC GetDCWithFont(HWND h);
void SelectWindowFont(HWND h, HDC dc);

// The dialog manager (dialog_keys.cpp). A keyboard message of a modal
// dialog: true when the dialog took it (Tab and Shift+Tab between the tab
// stops, Return for the default button, Escape for Cancel, the & letters).
bool DialogKey(HWND dlg, const MSG& msg);
// Keeps the keys' state (Shift, Ctrl) from the keyboard messages taken from
// the input.
void TrackKeyState(const MSG& msg);
// The template's default push button of a dialog, noted when its controls
// are made.
void RememberDefaultButton(HWND dlg);
// A control of a dialog got the focus: the default push button follows it.
void ShowDefaultButton(HWND dlg);
// The id the Return key presses: the default push button's, else IDOK.
int DefaultButtonId(HWND dlg);
// A push button of the button class (not owner-drawn).
bool IsPushButton(HWND h);
// The list box's text of an item, "" when there is none.
std::string ListBoxItem(HWND listBox, int index);

// Notifications to a control's parent: WM_COMMAND, the id in wParam, the
// control and the code in lParam.
void NotifyParent(HWND control, WORD code);

}  // namespace qkt::detail
