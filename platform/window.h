// Windows: the record of each window, the window manager's state (the
// top-level windows, focus, capture, activation) and the helpers of
// window.cpp and focus.cpp. Internal to platform/.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/handle_table.h"
#include "platform/platform.h"
#include "platform/session.h"

namespace qkt::detail {

// What a control of a built-in class (edit field, list box) keeps beside
// its window; it goes with the window.
struct ControlData {
    virtual ~ControlData() = default;
};

struct Window {
    int classSlot = -1;
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    HBRUSH classBrush = 0;
    DWORD style = 0;
    HWND parent = 0;  // child windows
    HWND owner = 0;   // top-level windows
    int id = 0;
    int x = 0, y = 0, w = 0, h = 0;  // window rectangle: screen (top-level) or parent client
    std::string title;
    std::vector<HWND> children;  // in creation order; later ones lie on top
    // The first child with each id, by id: the calculator looks its keys up
    // one by one for every change of the face.
    std::vector<std::pair<int, HWND>> childById;
    std::vector<std::uint32_t> surface;  // top-level windows: w * h pixels
    RECT invalid{};  // client coordinates
    bool maybeInvalid = false;  // it or a window below it may be invalid: false once a search found none
    bool erase = false;
    bool painted = false;  // BeginPaint ran since the last WM_PAINT dispatch
    bool destroying = false;
    unsigned zseq = 0;
    HFONT font = 0;  // given with WM_SETFONT
    std::unique_ptr<ControlData> control;
    // Dialogs.
    DLGPROC dlgProc = nullptr;
    const char* dlgTemplate = nullptr;
    bool dlgEnded = false;
    bool dlgModal = false;
    int dlgResult = 0;
    int defaultButtonId = IDOK;  // what Return presses: the template's default push button
    // Buttons.
    bool btnTracking = false;
    bool btnSelected = false;
    // Top-level windows: the non-client area as last drawn.
    bool ncPainted = false;
    bool ncDrawnActive = false;
    bool noActivate = false;     // popup menus: shown, never activated
    bool shownInactive = false;  // last shown without being activated (SW_SHOWNA): a popup
    bool hiddenByOwner = false;  // an owned popup put away while its owner is an icon
    POINT iconPos{0, 0};         // while iconic: the icon's top left on the screen
};

struct WindowManager {
    HandleTable<Window> windows;
    std::vector<HWND> topLevels;  // in creation order
    unsigned zCounter = 0;
    HWND focus = 0, capture = 0, active = 0;
    bool osWindows = false;    // each top-level window is an OS window of its own
    bool focusElsewhere = false;  // another program has the keyboard focus
    bool paintPending = false;  // some window may be invalid: false once a search found none
};
extern Area<WindowManager> g_wm;

[[gnu::always_inline]] inline Window* Win(HWND h) { return g_wm->windows.get(h); }

void AddChild(Window& parent, HWND child, int id);
void RemoveChild(Window& parent, HWND child, int id);

// Whether the window's caption shows it active.
inline bool ShowsActive(HWND h) { return g_wm->active == h && !g_wm->focusElsewhere; }

// The control data of type T of a window, made on first use.
template <class T>
T& ControlDataOf(Window& w)
{
    auto* data = dynamic_cast<T*>(w.control.get());
    if (!data) {
        w.control = std::make_unique<T>();
        data = static_cast<T*>(w.control.get());
    }
    return *data;
}

struct Frame {
    int left, top, right, bottom;
};
Frame NonClient(DWORD style);
int ClientWidth(const Window& w);
int ClientHeight(const Window& w);
HWND TopLevelOf(HWND h);
bool IsDescendant(HWND ancestor, HWND h);  // h is ancestor or lies below it
POINT ScreenClientOrigin(HWND h);
HWND CreateWindowImpl(const char* className, const char* title, DWORD style, int x, int y, int width,
                      int height, HWND parent, HMENU menuOrId, HINSTANCE hInstance, void* param, DLGPROC dlgProc,
                      const char* dlgTemplate);
void Activate(HWND h);
HWND ApplicationWindow();  // the application's main window: its first top-level window without owner

}  // namespace qkt::detail
