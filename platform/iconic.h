// Icons of minimized windows. Internal to platform/.
#pragma once

#include "platform/platform.h"

namespace qkt::detail {

void MinimizeWindow(HWND h);
void RestoreWindow(HWND h);
HWND IconAt(POINT pt);
RECT IconRect(HWND h);  // the picture and its title, on the screen
void DrawIcons(const RECT& screenArea);

}  // namespace qkt::detail
