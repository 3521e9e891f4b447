// The PC keyboard works the face: each typed character or key becomes one or
// two presses of face keys, through the same dispatch as a click.
#include "frame/calc_globals.h"
#include "frame/frame.h"

namespace {

constexpr int kBlue = 3018;
constexpr int kYellow = 3036;

struct Press {
    int select;  // 0, or the select key pressed first
    int key;
};

void Send(const Press& p)
{
    if (p.select) SendMessage(h_CALCWndDesk, WM_COMMAND, p.select, 0);
    SendMessage(h_CALCWndDesk, WM_COMMAND, p.key, 0);
}

// The presses of a character; key 0 when the character does nothing.
Press CharacterPress(unsigned ch)
{
    if (ch >= '0' && ch <= '9') return {0, static_cast<int>(3000 + ch - '0')};
    if (ch >= 'A' && ch <= 'F') return {0, static_cast<int>(3010 + ch - 'A')};
    if (ch >= 'a' && ch <= 'f') return {0, static_cast<int>(3010 + ch - 'a')};
    switch (ch) {
    case 8: return {0, 3017};
    case 9: return {kBlue, 3024};
    case 13: return {0, 3023};
    case 27: return {0, 3019};
    case ' ': return {0, 3024};
    case '%': return {kBlue, 3001};
    case '&': return {kYellow, 3001};
    case '(': return {0, 3027};
    case ')': return {0, 3021};
    case '*': return {0, 3026};
    case '+': return {0, 3016};
    case '-': return {0, 3025};
    case '.': return {0, 3028};
    case '/': return {0, 3022};
    case '<': return {kBlue, 3025};
    case '=': return {0, 3023};
    case '>': return {kYellow, 3025};
    case 'O': return {kBlue, 3020};
    case 'S': return {kBlue, 3032};
    case 'T': return {kBlue, 3034};
    case '^': return {kYellow, 3002};
    case 'o': return {0, 3020};
    case 's': return {0, 3032};
    case 't': return {0, 3034};
    case '|': return {kBlue, 3002};
    case '~': return {kBlue, 3003};
    default: return {0, 0};
    }
}

constexpr unsigned VK_CONTROL = 0x11;

Press KeyPress(unsigned vk, std::uint32_t keyData)
{
    switch (vk) {
    case VK_CONTROL: return {0, (keyData & (1u << 24)) ? kYellow : kBlue};
    case 0x71: return {kYellow, 3032};  // F2 DEG
    case 0x72: return {kYellow, 3020};  // F3 RAD
    case 0x73: return {kYellow, 3034};  // F4 GRD
    case 0x74: return {kBlue, 3004};    // F5 HEX
    case 0x75: return {kBlue, 3005};    // F6 DEC
    case 0x76: return {kYellow, 3004};  // F7 OCT
    case 0x77: return {kYellow, 3005};  // F8 BIN
    case 0x78: return {0, 3029};        // F9 change sign
    default: return {0, 0};
    }
}

}  // namespace

void CALC_TranslateChar(WPARAM wParam, LPARAM)
{
    const Press p = CharacterPress(static_cast<unsigned>(wParam & 0xFF));
    if (p.key) Send(p);
}

void CALC_KeyboardChar(WPARAM wParam, LPARAM lParam)
{
    const Press p = KeyPress(static_cast<unsigned>(wParam), static_cast<std::uint32_t>(lParam));
    if (p.key) Send(p);
}
