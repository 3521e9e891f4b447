// The non-client area of a captioned window: the caption bar holds the
// control-menu box at the left and, with WS_MINIMIZEBOX, the minimize
// button at the right. Internal to platform/.
#pragma once

#include "platform/platform.h"

namespace qkt::detail {

constexpr int kCaptionBar = 18;  // the bar's height, between the frame and the line above the client
void PaintNonClient(HWND h);
// PaintNonClient where what was drawn is out of date (children: always).
void PaintNonClientIfStale(HWND h);
// A HT* code for a screen point on a top-level window.
int NonClientHit(HWND top, POINT pt);
// The control-menu box on the screen.
RECT SystemMenuBox(HWND top);

}  // namespace qkt::detail
