// Input: turning the back-end's events into messages, the mouse (capture,
// double clicks, caption drags) and the keys the platform looks at itself.
// Internal to platform/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/session.h"

namespace qkt::detail {

constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_F4 = 0x73;
constexpr std::uint64_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;  // pixels either way
inline bool IsMouseMessage(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_RBUTTONUP; }

struct Input {
    std::vector<InputEvent> events;  // taken from the back-end, not yet turned into messages
    std::size_t eventsHead = 0;
    unsigned swallowChar = 0;  // the character of a key a modal dialog already took
    // The window the last key went down in, until that key comes up: its
    // character belongs there and is dropped when the focus has left it
    // (a window that closes on a key-down keeps the key's character).
    HWND keyDownWnd = 0;
    unsigned keyDownKey = 0;
    POINT cursor{0, 0};
    bool pointerGone = false;  // the pointer is off the screen: no cursor is drawn
    unsigned buttons = 0;
    HWND lastDownWnd = 0;
    std::uint64_t lastDownTime = 0;
    POINT lastDownPt{0, 0};
    HWND dragWnd = 0;  // a window dragged by its caption
    POINT dragGrab{0, 0};
    HWND pressWnd = 0;  // a window whose minimize button is held down
    bool pressInside = false;
};
extern Area<Input> g_input;

enum class InputResult { None, Message, Again };
// now: the clock as read just before; the back-end is polled with it.
InputResult TakeInput(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove, std::uint64_t now);
bool MatchesFilter(HWND msgWnd, UINT message, HWND filter, UINT filterMin, UINT filterMax);

}  // namespace qkt::detail
