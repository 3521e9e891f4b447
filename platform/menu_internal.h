// Hooks of the menus for the rest of the platform layer.
#pragma once

#include "platform/platform.h"

namespace qkt::detail {
// Forgets every menu (platform_stop).
void menus_reset();
// Frees the system menu of a window being destroyed.
void menus_window_destroyed(HWND hWnd);
}  // namespace qkt::detail
