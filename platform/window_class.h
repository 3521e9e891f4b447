// Window classes, the registered ones and the platform's own built-in ones
// (buttons, dialogs, menus, message boxes, the controls). Internal to platform/.
#pragma once

#include <deque>
#include <string>

#include "platform/platform.h"
#include "platform/session.h"

namespace qkt::detail {

struct WindowClass {
    bool live = false;
    bool builtin = false;
    std::string name;
    std::string menuName;
    WNDCLASS wc{};
};

struct ClassTable {
    std::deque<WindowClass> classes;
    bool builtinMade = false;
    int lastFound = -1;  // windows come in runs of one class (the keys of the face)
};
extern Area<ClassTable> g_classes;

int FindClass(const char* name);
void EnsureBuiltinClasses();

LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogClassProc(HWND, UINT, WPARAM, LPARAM);
extern const char* const kDialogClassName;
LRESULT MenuWindowProc(HWND, UINT, WPARAM, LPARAM);
extern const char* const kMenuClassName;
LRESULT MessageBoxProc(HWND, UINT, WPARAM, LPARAM);
extern const char* const kMessageBoxClassName;

}  // namespace qkt::detail
