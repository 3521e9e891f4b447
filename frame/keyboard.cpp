// The PC keyboard works the face: each typed character or key becomes one or
// two presses of face keys, through the same dispatch as a click, so every
// key of the face has one (M STO, R RCL, X XEQ and F10 R/S beyond the
// system's own). Beyond the face: the clipboard keys, F1 for the help,
// Return on the notice.
#include "face/face.h"
#include "frame/calc_globals.h"
#include "frame/frame.h"
#include "frame/help.h"

namespace {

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
    if (ch >= '0' && ch <= '9') return {0, static_cast<int>(kKeyDigit0 + ch - '0')};
    if (ch >= 'A' && ch <= 'F') return {0, static_cast<int>(kKeySqrt + ch - 'A')};
    if (ch >= 'a' && ch <= 'f') return {0, static_cast<int>(kKeySqrt + ch - 'a')};
    switch (ch) {
    case 8: return {0, kKeyBackspace};
    case 9: return {kKeyBlue, kKeyInput};
    case 13: return {0, kKeyEquals};
    case 27: return {0, kKeyClear};
    case ' ': return {0, kKeyInput};
    case '%': return {kKeyBlue, kKeyDigit0 + 1};
    case '&': return {kKeyYellow, kKeyDigit0 + 1};
    case '(': return {0, kKeyOpenParen};
    case ')': return {0, kKeyCloseParen};
    case '*': return {0, kKeyMultiply};
    case '+': return {0, kKeyAdd};
    case '-': return {0, kKeySubtract};
    case ',':
    case '.': return {0, kKeyPoint};
    case '/': return {0, kKeyDivide};
    case '<': return {kKeyBlue, kKeySubtract};
    case '=': return {0, kKeyEquals};
    case '>': return {kKeyYellow, kKeySubtract};
    case 'M':
    case 'm': return {0, kKeyStore};  // memory
    case 'O': return {kKeyBlue, kKeyCos};
    case 'R':
    case 'r': return {0, kKeyRecall};
    case 'S': return {kKeyBlue, kKeySin};
    case 'T': return {kKeyBlue, kKeyTan};
    case '^': return {kKeyYellow, kKeyDigit0 + 2};
    case 'o': return {0, kKeyCos};
    case 's': return {0, kKeySin};
    case 't': return {0, kKeyTan};
    case 'X':
    case 'x': return {0, kKeyXeq};
    case '|': return {kKeyBlue, kKeyDigit0 + 2};
    case '~': return {kKeyBlue, kKeyDigit0 + 3};
    default: return {0, 0};
    }
}

constexpr unsigned kReturnKey = 0x0D;
constexpr unsigned kF1Key = 0x70;
constexpr std::uint32_t kExtendedKey = 1u << 24;
constexpr std::uint32_t kWasDown = 1u << 30;

// The plane chosen when Ctrl went down, before Ctrl's own select press: a
// clipboard key with Ctrl gives it back.
struct Plane {
    bool blue, yellow;
};
Plane s_planeBeforeCtrl;
// The character of a key that closed the notice, not to be typed as well.
unsigned s_noticeKey;

bool ClipboardKey(unsigned vk)
{
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool copy = ctrl && (vk == 'C' || vk == VK_INSERT);
    const bool paste = (ctrl && vk == 'V') || (shift && !ctrl && vk == VK_INSERT);
    if (!copy && !paste) return false;
    if (ctrl && ProfileValue.bOn != 0) CALC_SelectPlane(s_planeBeforeCtrl.blue, s_planeBeforeCtrl.yellow);
    if (copy)
        CALC_CopyNumber(shift && vk == 'C');
    else
        CALC_PasteNumber();
    return true;
}

Press KeyPress(unsigned vk, std::uint32_t keyData)
{
    switch (vk) {
    case VK_CONTROL: return {0, (keyData & kExtendedKey) ? kKeyYellow : kKeyBlue};
    case 0x71: return {kKeyYellow, kKeySin};  // F2 DEG
    case 0x72: return {kKeyYellow, kKeyCos};  // F3 RAD
    case 0x73: return {kKeyYellow, kKeyTan};  // F4 GRD
    case 0x74: return {kKeyBlue, kKeyDigit0 + 4};    // F5 HEX
    case 0x75: return {kKeyBlue, kKeyDigit0 + 5};    // F6 DEC
    case 0x76: return {kKeyYellow, kKeyDigit0 + 4};  // F7 OCT
    case 0x77: return {kKeyYellow, kKeyDigit0 + 5};  // F8 BIN
    case 0x78: return {0, kKeyChangeSign};        // F9 change sign
    case 0x79: return {0, kKeyRunStop};           // F10 R/S
    default: return {0, 0};
    }
}

}  // namespace

void CALC_TranslateChar(WPARAM wParam, LPARAM)
{
    if (s_noticeKey && wParam == s_noticeKey) {
        s_noticeKey = 0;
        return;
    }
    const Press p = CharacterPress(static_cast<unsigned>(wParam & 0xFF));
    if (p.key) Send(p);
}

void CALC_KeyboardChar(WPARAM wParam, LPARAM lParam)
{
    const unsigned vk = static_cast<unsigned>(wParam);
    const std::uint32_t keyData = static_cast<std::uint32_t>(lParam);
    s_noticeKey = 0;
    if (h_CALCWndLicence && vk == kReturnKey) {
        // "Click or press Enter to go on."
        SendMessage(h_CALCWndLicence, WM_COMMAND, IDOK, 0);
        s_noticeKey = vk;
        return;
    }
    if (vk == kF1Key) {
        CALC_HelpCommand(h_CALCWnd, kSysHelpIndex);
        return;
    }
    if (vk == VK_CONTROL && !(keyData & kWasDown)) {
        const FaceView face = CALC_InspectFace();
        s_planeBeforeCtrl = Plane{face.blueSelect, face.yellowSelect};
    }
    if (ClipboardKey(vk)) return;
    const Press p = KeyPress(vk, keyData);
    if (p.key) Send(p);
}

void CALC_ResetKeyboard()
{
    s_planeBeforeCtrl = Plane{false, false};
    s_noticeKey = 0;
}
