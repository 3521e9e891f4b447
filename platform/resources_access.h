// Cursors and icons of the resources, and the cursor drawn into the screen.
// Internal to platform/.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qkt::detail {

struct Picture {
    const std::uint32_t* pixels = nullptr;  // 0xFF00FF is transparent
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
};
constexpr std::uint32_t kTransparent = 0xFF00FF;
constexpr HCURSOR kArrowCursor = 1;  // LoadCursor(0, "IDC_ARROW")
// The picture of a cursor or icon handle; false for a handle of neither.
bool PictureOf(HANDLE h, bool icon, Picture* out);
// The pointer moved, or the cursor changed: where it is drawn changes.
void MovePointer(POINT pt);
// The pointer left the screen; the next MovePointer brings it back.
void PointerGone();
void CursorChanged();
// Puts the cursor into the screen for a present, and takes it out again.
RECT OverlayCursor();
void RemoveCursorOverlay();

}  // namespace qkt::detail
