// The few calls of the platform beyond the system's own interface that the
// calculator and its tools use.
#pragma once

#include "platform/backend.h"
#include "platform/platform.h"

namespace qkt {

namespace res {
struct Font;
}

// The session ends (the display went, a signal asked): from now on no box or
// dialog waits for an answer. MessageBox answers as Escape would, DialogBox
// returns -1 at once. platform_stop turns it off.
void platform_end_session();

// Tells the runner that one step of a long computation is done (see
// Automation::busy_step). Called by the program run loop once per line.
void platform_busy_step();

// Lets the drawing of a window DC (BitBlt from a bitmap, TextOut) wait until
// something reads or changes the pixels it draws on: for a DC that draws far
// more often than anyone can look. What is presented or read is the same as
// if it had drawn at once. One DC at a time; FALSE for a DC of another kind.
BOOL platform_defer_drawing(HDC hDC);
// Off: no DC waits any more (tests compare both ways).
void platform_allow_deferred_drawing(bool allow);

// Drawing a caller keeps waiting itself, as the held drawing waits: draw is
// called once, before anything reads or changes pixels, drawing state or
// window geometry, and before the next frame (the platform forgets it then);
// nullptr: nothing waits any more.
// Only while platform_drawing_may_wait (deferred drawing allowed).
bool platform_drawing_may_wait();
void platform_drawing_due(void (*draw)());

// Watches a rectangle of a window DC's client area for drawing by anything
// else: after this call returns a mark, platform_pixels_drawn_over is false
// as long as nothing, the DC itself included, may have drawn into the
// rectangle (a transparent text only where its glyphs have ink), no window
// moved, showed or hid and no drawing state changed. One rectangle at a time; with deferred drawing not
// allowed nothing is watched and everything counts as drawn over.
unsigned platform_watch_pixels(HDC hDC, const RECT* rect);
bool platform_pixels_drawn_over(HDC hDC, unsigned mark);

// Makes the face of a font known to CreateFont, as AddFontResource does for
// the font files of the resources (tests and tools bring fonts of their own).
// The font stays owned by the caller and must outlive its use; returns 1.
int platform_add_font(const res::Font* font);

// The back-end's number signs of the user (none without a back-end).
NumberSigns platform_number_signs();

}  // namespace qkt
