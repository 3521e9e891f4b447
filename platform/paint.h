// Invalid areas and WM_PAINT. Internal to platform/.
#pragma once

#include "platform/platform.h"

namespace qkt::detail {

void InvalidateArea(HWND h, RECT area, bool erase);
HWND FindWindowToPaint(HWND filter);
void PaintNow(HWND h);  // WM_PAINT at once, validating what the window leaves invalid

}  // namespace qkt::detail
