// The screen: the top-level windows' surfaces composited in z-order, and
// presented to the back-end. Internal to platform/.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/session.h"

namespace qkt::detail {

// Composed where composeDirty says, presented where presentDirty says.
struct Screen {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    RECT composeDirty{};
    RECT presentDirty{};
    bool presented = false;
    std::uint64_t lastPresent = 0;
    std::vector<HWND> zorder;  // scratch for the order of top-level windows
};
extern Area<Screen> g_screen;

SIZE BackendScreenSize();  // as the back-end gives it, kept to sane bounds
// Where a window of that size at (x, y) lies wholly on the screen, moved as little as it can be.
POINT KeepOnScreen(int x, int y, int width, int height);
// Every top-level window, the backmost first.
void TopLevelsBackToFront(std::vector<HWND>& out);
HWND FrontmostTopLevel();  // the frontmost visible one
void MarkScreenDirty(const RECT& screenRect);
void MarkPresentDirty(const RECT& screenRect);  // changed on the way to the back-end only
void MarkWindowOnScreen(HWND top);
void ComposeDirty();
// Nobody ever looks at the screen (a fuzzer): windows then have no pixels,
// and what they draw goes nowhere.
bool NobodyLooks();
void PresentIfChanged();
void PresentPaced(std::uint64_t now);  // now: a reading of the clock a moment old

}  // namespace qkt::detail
