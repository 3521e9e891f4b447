// Drawing held back (held_drawing.cpp). Whatever reads or changes pixels,
// window geometry or drawing state calls FlushHeldDrawing first.
// Internal to platform/.
#pragma once

#include "platform/gdi.h"
#include "platform/platform.h"

namespace qkt::detail {

bool HoldingDrawing();
void FlushHeldDrawing();
bool IsHeldDC(HDC hDC);  // the one DC whose drawing may be held
bool HoldCopy(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY);
// box: where the text may draw, relative to (x, y).
bool HoldText(HDC hDC, int x, int y, const char* text, int length, const RECT& box);
void ForgetHeldDC(HDC hDC);
// For the watch of platform_watch_pixels: pixels of the canvas drawn, and
// anything else that may change what a window shows (a window moved, shown,
// hidden or made, drawing state changed).
void NoteDrawn(const Canvas& c, const RECT& canvasRect);
void NoteDrawnOver();

}  // namespace qkt::detail
