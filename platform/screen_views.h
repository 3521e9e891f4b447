// Views of the screen and its windows for tools, tests and back-ends that
// show each top-level window as an OS window of its own. Read only, except
// that composing brings the screen up to date.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qkt {

// Visible top-level windows, front to back; returns how many were written.
int platform_top_level_windows(HWND* out, int max);
// Where CreateWindow puts a top-level window asked for at asked (frame
// included): wholly on the screen where it fits.
RECT platform_top_level_rect(const RECT& asked);
// The pixels of a top-level window's own surface (0x00RRGGBB, width x height,
// its frame included), as drawn so far; nullptr for a handle that is no top-level
// window. Valid until the next call into the platform.
const std::uint32_t* platform_window_pixels(HWND top, int* width, int* height);
// The composited screen as it would be presented now (0x00RRGGBB, width x height).
const std::uint32_t* platform_compose_screen(int* width, int* height);
// The back-end lost what it showed of the composited screen (an expose, a
// new window size): the whole screen goes to it at the next present, at once.
void platform_screen_lost();
// The name of the dialog template a window was made from, nullptr for other windows.
const char* platform_dialog_template(HWND hWnd);

// What a back-end that shows each top-level window as an OS window needs of one.
struct TopLevelInfo {
    RECT rect{};          // on the virtual screen, frame included
    HWND owner = 0;       // the window it belongs to, 0 for none
    bool visible = false;
    bool iconic = false;  // minimized
    bool active = false;  // the active window
    bool application = false;  // the application's main window: its first top-level window without owner
    // Never active (menus), or owned and shown without being activated (the
    // magnifier): an OS popup without a taskbar entry that takes no focus.
    bool popup = false;
};
// FALSE for a handle that is no top-level window.
BOOL platform_top_level_info(HWND top, TopLevelInfo* out);

// The cursor the platform shows now (SetCursor), and its picture
// (0x00RRGGBB, 0xFF00FF transparent, valid while the handle is).
struct CursorPicture {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
};
HCURSOR platform_cursor(CursorPicture* picture);

}  // namespace qkt
