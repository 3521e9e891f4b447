// Drawing held back (held_drawing.cpp). Whatever reads or changes pixels,
// window geometry or drawing state calls FlushHeldDrawing first.
// Internal to platform/.
#pragma once

#include "platform/platform.h"

namespace qkt::detail {

bool HoldingDrawing();
void FlushHeldDrawing();
bool IsHeldDC(HDC hDC);  // the one DC whose drawing may be held
bool HoldCopy(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY);
bool HoldText(HDC hDC, int x, int y, const char* text, int length, int cellWidth, int cellHeight);
void ForgetHeldDC(HDC hDC);

}  // namespace qkt::detail
