// Views of the screen and its windows for tools, tests and back-ends that
// show each top-level window as an OS window of its own. Read only, except
// that composing brings the screen up to date.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qkt {

// Visible top-level windows, front to back; returns how many were written.
int platform_top_level_windows(HWND* out, int max);
// A top-level window's rectangle on the virtual screen, frame included;
// FALSE for a handle that is no top-level window.
BOOL platform_window_rect(HWND top, RECT* out);
// The pixels of a top-level window's own surface (0x00RRGGBB, width x height,
// its frame included), as drawn so far; nullptr for a handle that is no top-level
// window. Valid until the next call into the platform.
const std::uint32_t* platform_window_pixels(HWND top, int* width, int* height);
// The composited screen as it would be presented now (0x00RRGGBB, width x height).
const std::uint32_t* platform_compose_screen(int* width, int* height);
// The name of the dialog template a window was made from, nullptr for other windows.
const char* platform_dialog_template(HWND hWnd);

}  // namespace qkt
