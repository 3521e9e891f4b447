// The class registry: RegisterClass keeps a copy of the record; the built-in
// classes ("button" and the dialogs' own) are there from the first use.
#include "platform/window_class.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/iconic.h"
#include "platform/resources_access.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace qkt::detail {

// Keeps the window classes in one table of slots; a window holds its class's slot number, not a
// pointer to the record. Lookups by name go through FindClass, which puts the built-in classes in
// before it searches, so registering and querying need no set-up call. The functions that take a
// window go through ClassOf instead, and what they change is the record shared by all windows of
// that class.
const char* const kDialogClassName = "#dialog";

Area<ClassTable> g_classes;

namespace {

int AddClass(const WNDCLASS& wc, bool builtin)
{
    std::size_t slot = g_classes->classes.size();
    for (std::size_t i = 0; i < g_classes->classes.size(); ++i) {
        if (!g_classes->classes[i].live) {
            slot = i;
            break;
        }
    }
    // The table is a deque, so growing it at the end moves no record: pointers to a record, and to
    // the strings inside it, stay valid.
    if (slot == g_classes->classes.size()) g_classes->classes.emplace_back();
    WindowClass& c = g_classes->classes[slot];
    c.live = true;
    c.builtin = builtin;
    c.name = wc.lpszClassName;
    c.menuName = wc.lpszMenuName ? wc.lpszMenuName : "";
    c.wc = wc;
    // The copied record still points at the caller's texts. Both pointers are turned to the slot's
    // own strings, so the caller may free its buffers; a null menu name stays null rather than
    // becoming "".
    c.wc.lpszClassName = c.name.c_str();
    c.wc.lpszMenuName = wc.lpszMenuName ? c.menuName.c_str() : nullptr;
    return static_cast<int>(slot);
}

WindowClass* ClassOf(HWND hWnd)
{
    Window* w = Win(hWnd);
    // The sign is tested before the cast, as -1, the slot of a window without a class, would turn
    // into a huge index.
    if (!w || w->classSlot < 0 || static_cast<std::size_t>(w->classSlot) >= g_classes->classes.size()) return nullptr;
    return &g_classes->classes[static_cast<std::size_t>(w->classSlot)];
}

}  // namespace

void EnsureBuiltinClasses()
{
    if (g_classes->builtinMade) return;
    g_classes->builtinMade = true;
    WNDCLASS button{};
    button.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    button.lpfnWndProc = ButtonProc;
    button.hCursor = kArrowCursor;
    button.lpszClassName = "button";
    AddClass(button, true);
    WNDCLASS dialog{};
    dialog.lpfnWndProc = DialogClassProc;
    dialog.hCursor = kArrowCursor;
    dialog.lpszClassName = kDialogClassName;
    AddClass(dialog, true);
    WNDCLASS menu{};
    menu.lpfnWndProc = MenuWindowProc;
    menu.hCursor = kArrowCursor;
    menu.lpszClassName = kMenuClassName;
    AddClass(menu, true);
    WNDCLASS box{};
    box.lpfnWndProc = MessageBoxProc;
    box.hCursor = kArrowCursor;
    box.hbrBackground = GetStockObject(WHITE_BRUSH);
    box.lpszClassName = kMessageBoxClassName;
    AddClass(box, true);
}

int FindClass(const char* name)
{
    EnsureBuiltinClasses();
    if (!name) return -1;
    // Every window created looks its class up: the length first, which tells
    // most names apart. A live class's name is no other's.
    const std::size_t length = std::strlen(name);
    // Case does not count: "BUTTON" finds "button".
    auto is = [&](int i) {
        const WindowClass& c = g_classes->classes[static_cast<std::size_t>(i)];
        return c.live && c.name.size() == length && strcasecmp(c.name.c_str(), name) == 0;
    };
    // A reference, so that the assignment in the loop below also updates the remembered slot. The
    // slot is only a hint, and its name is compared again before use.
    int& last = g_classes->lastFound;
    if (last >= 0 && is(last)) return last;
    for (int i = 0; i < static_cast<int>(g_classes->classes.size()); ++i)
        if (is(i)) return last = i;
    return -1;
}

}  // namespace qkt::detail

using namespace qkt::detail;

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || !*wc->lpszClassName) return 0;
    // Refuses a name already taken, in whatever case, the built-in ones included.
    if (FindClass(wc->lpszClassName) >= 0) return 0;
    // The offset keeps slot 0 apart from the 0 that means failure. The built-in classes fill slots
    // 0 to 3, so a class put in slot 4 yields 0xC004.
    return static_cast<ATOM>(0xC000 + AddClass(*wc, false));
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out)
{
    const int slot = FindClass(className);
    if (slot < 0 || !out) return FALSE;
    *out = g_classes->classes[static_cast<std::size_t>(slot)].wc;
    return TRUE;
}

WORD SetClassWord(HWND hWnd, int index, WORD value)
{
    WindowClass* c = ClassOf(hWnd);
    // Past this test the window is known to exist, so its slot is read below without another
    // check.
    if (!c || index != GCW_HICON) return 0;
    const WORD old = static_cast<WORD>(c->wc.hIcon);
    c->wc.hIcon = value;
    // The icons on the desktop show the new picture.
    const int slot = Win(hWnd)->classSlot;
    g_wm->windows.for_each([&](HWND h, Window& w) {
        if ((w.style & WS_MINIMIZE) && w.classSlot == slot) MarkScreenDirty(IconRect(h));
    });
    return old;
}

LONG_PTR_T SetClassLong(HWND hWnd, int index, LONG_PTR_T value)
{
    WindowClass* c = ClassOf(hWnd);
    // A zero procedure is refused, as RegisterClass does, so a class is never left without one.
    if (!c || index != GCL_WNDPROC || value == 0) return 0;
    // Windows made afterwards get the new procedure; existing ones keep theirs.
    const LONG_PTR_T old = reinterpret_cast<LONG_PTR_T>(c->wc.lpfnWndProc);
    c->wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value);
    return old;
}

LONG_PTR_T GetClassLong(HWND hWnd, int index)
{
    WindowClass* c = ClassOf(hWnd);
    if (!c) return 0;
    if (index == GCL_WNDPROC) return reinterpret_cast<LONG_PTR_T>(c->wc.lpfnWndProc);
    if (index == GCW_HICON) return static_cast<LONG_PTR_T>(c->wc.hIcon);
    return 0;
}

int GetClassName(HWND hWnd, char* buffer, int maxCount)
{
    WindowClass* c = ClassOf(hWnd);
    if (!c || !buffer || maxCount <= 0) return 0;
    // One place is kept for the terminator, which copy does not write: with maxCount 5, "button"
    // becomes "butt" and 4 is returned.
    const std::size_t n = std::min(c->name.size(), static_cast<std::size_t>(maxCount - 1));
    c->name.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
