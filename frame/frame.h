// The application frame: start-up, main window.
#pragma once

#include "frame/calc_globals.h"
#include "platform/platform.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, char* lpszCmdLine, int nCmdShow);
BOOL CALC_Init(HINSTANCE hInstance);
BOOL CALC_InitGlobalString(HINSTANCE hInstance);
LRESULT CALC_WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

void CALC_ResetFrameModule();

// Keeping the session (frame/session_keeping.cpp). Once a recovery file is
// set (nullptr: the settings alone are kept), the changed settings are
// written about a second after a change, and an unsaved program is kept in it.
void CALC_SetRecoveryFile(const char* path);
// After each message: the keeping is due about a second after a change, or
// at once after a timer's message (byTimer) when the last was a second ago.
void CALC_KeepSessionSoon(bool byTimer);
// Keeps the settings and an unsaved program now.
void CALC_KeepSession();
// The program was discarded: the recovery file goes.
void CALC_DiscardRecovery();
// At start: a program kept by a run that ended unasked is offered back.
void CALC_OfferRecovery(HWND owner);
void CALC_ResetSessionKeeping();

// What tools and tests read of the frame: the settings in use and the windows
// they send keys and commands to.
struct FrameView {
    const tagPROFILE* profile;
    HWND mainWindow, face, programWindow;
};
FrameView CALC_InspectFrame();

// Settings file: read at start, changed keys written at the end. Without a
// settings file (CALC_SetSettingsFile not called or given nullptr) the
// calculator starts from the defaults and writes nothing.
void CALC_SetSettingsFile(const char* path);
void CALC_GetPrivateProfileValue();
// The settings that CALC_GetPrivateProfileValue would read from the file at
// path, read without writing or saying anything.
tagPROFILE CALC_PeekPrivateProfileValue(const char* path);
void CALC_ForcePrivateProfileValue();
void CALC_WritePrivateProfileValue();
// Whether a key differs from what the settings file holds.
bool CALC_ProfileChanged();
// The same, leaving out the power tick's counting down of the battery and
// the power-off countdown, every 15 s while the calculator is on.
bool CALC_ProfileChangedBeyondPowerTick();
// Writes the changed keys now and takes what was written as what the file
// holds: a write while the calculator runs (see session_keeping.cpp).
void CALC_KeepPrivateProfileValue();
// Whether the last write of the settings failed (and was reported).
bool CALC_SettingsWereLost();
void CALC_ResetSettingsFile();

LRESULT CALC_MyButton(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The system button procedure that "Mybutton" passes messages on to.
WNDPROC CALC_OldButtonProc();

// Keyboard translation: WM_CHAR and WM_KEYDOWN of the main window.
void CALC_TranslateChar(WPARAM wParam, LPARAM lParam);
void CALC_KeyboardChar(WPARAM wParam, LPARAM lParam);
void CALC_ResetKeyboard();

// The clipboard: the displayed number copied (full: with all its digits),
// a number pasted as the keys that type it (a beep for anything else).
void CALC_CopyNumber(bool full);
void CALC_PasteNumber();
// Chooses a plane (neither: the black one) with the select keys of the face.
void CALC_SelectPlane(bool blue, bool yellow);

// The class icon of the main window after the cover: open or closed calculator.
void CALC_SetCoverIcon();

// System commands whose windows come with their own parts of the program:
// the about box, the help window, and the program files.
void CALC_AboutCommand(HWND hWnd);
void CALC_HelpCommand(HWND hWnd, UINT command);
void CALC_LoadCommand(HWND hWnd);
void CALC_SaveCommand(HWND hWnd);

// The notice box and the about box.
BOOL CALC_Licence(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALC_About(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
