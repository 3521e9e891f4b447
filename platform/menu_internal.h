// Hooks of the menus for the rest of the platform layer. Internal to platform/.
#pragma once

#include "platform/platform.h"

namespace qkt::detail {

// Frees the system menu of a window being destroyed.
void menus_window_destroyed(HWND hWnd);

// Popup menus (menu_track.cpp): the system menu of a window, opened below
// anchor (a screen rectangle), tracked in a modal loop until a choice or a
// cancel. A second click on the anchor within the double-click time chooses
// doubleCommand. The choice is posted as WM_SYSCOMMAND.
void TrackSystemMenu(HWND top, const RECT& anchor, bool byKeyboard, UINT doubleCommand);

}  // namespace qkt::detail
