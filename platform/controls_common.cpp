// What the controls share: their classes, the fonts given to windows, the
// dialog-item helpers, the key state, and the global atoms.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/gdi.h"
#include "platform/resources_access.h"
#include "platform/session.h"
#include "platform/window_class.h"

namespace qkt::detail {

namespace {

// Atoms live in a table of counted slots whose index gives the atom its number, so a slot is freed
// for reuse but not removed. Window fonts are kept as handles and checked again when used, and
// FontMessage lets each control answer the font messages before its own. The dialog-item helpers
// find a child by its id and work by sending it messages. The key state follows the keyboard
// messages passed to TrackKeyState, and GetKeyState reads it.
struct Atom {
    std::string name;
    int refs = 0;  // 0: a free slot
};

// The global atoms, and the keys' state as the keyboard messages left it.
struct Shared {
    std::vector<Atom> atoms;
    bool shift = false, control = false;
};
Area<Shared> s_shared;
constexpr ATOM kFirstAtom = 0xC000;
// The highest atom is 0xC000 + 0x3FFE = 0xFFFE, which still fits in 16 bits.
constexpr std::size_t kMaxAtoms = 0x3FFF;
constexpr std::size_t kMaxAtomName = 255;

// Null for a number below the range, past the table or of a freed slot. The pointer holds only
// until the table grows.
Atom* AtomOf(ATOM atom)
{
    if (atom < kFirstAtom) return nullptr;
    const std::size_t index = atom - kFirstAtom;
    if (index >= s_shared->atoms.size() || s_shared->atoms[index].refs == 0) return nullptr;
    return &s_shared->atoms[index];
}

void Register(const char* name, WNDPROC proc)
{
    // Makes repeated calls harmless, as EnsureControlClasses runs for each dialog created.
    if (FindClass(name) >= 0) return;
    WNDCLASS wc{};
    // Without this style the list box would get a second plain press instead of WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hCursor = kArrowCursor;
    wc.lpszClassName = name;
    RegisterClass(&wc);
    const int slot = FindClass(name);
    if (slot >= 0) g_classes->classes[static_cast<std::size_t>(slot)].builtin = true;
}

}  // namespace

void EnsureControlClasses()
{
    Register("static", StaticProc);
    Register("edit", EditProc);
    Register("listbox", ListBoxProc);
}

void SetWindowFont(HWND h, HFONT font)
{
    if (Window* w = Win(h)) w->font = font;
}

HFONT WindowFont(HWND h)
{
    const Window* w = Win(h);
    // A font deleted while the window still names it counts as none, so drawing does not select a
    // dead handle.
    return w && g_gdi->objects.get(w->font) ? w->font : 0;
}

bool FontMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_GETFONT) {
        *result = static_cast<LRESULT>(WindowFont(h));
        return true;
    }
    if (message != WM_SETFONT) return false;
    // A value too large for a 16-bit handle is stored as no font.
    SetWindowFont(h, wParam <= 0xFFFF ? static_cast<HFONT>(wParam) : 0);
    if (lParam) InvalidateRect(h, nullptr, TRUE);
    *result = 0;
    return true;
}

void SelectWindowFont(HWND h, HDC dc)
{
    if (const HFONT font = WindowFont(h)) SelectObject(dc, font);
}

HDC GetDCWithFont(HWND h)
{
    const HDC dc = GetDC(h);
    SelectWindowFont(h, dc);
    return dc;
}

void NotifyParent(HWND control, WORD code)
{
    Window* w = Win(control);
    if (!w || !w->parent) return;
    // Sent, not posted: the parent has finished its work on return and may have destroyed the
    // control meanwhile.
    SendMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(w->id), MAKELPARAM(static_cast<WORD>(control), code));
}

void TrackKeyState(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP) return;
    const bool down = msg.message == WM_KEYDOWN;
    if (msg.wParam == static_cast<WPARAM>(VK_SHIFT)) s_shared->shift = down;
    if (msg.wParam == static_cast<WPARAM>(VK_CONTROL)) s_shared->control = down;
}

}  // namespace qkt::detail

using namespace qkt::detail;

std::int16_t GetKeyState(int virtualKey)
{
    const bool down = (virtualKey == VK_SHIFT && s_shared->shift) || (virtualKey == VK_CONTROL && s_shared->control);
    // The top bit makes the result negative, so callers can test for a held key with < 0.
    return static_cast<std::int16_t>(down ? 0x8000 : 0);
}

LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND item = GetDlgItem(hDlg, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int id, const char* text)
{
    const HWND item = GetDlgItem(hDlg, id);
    if (!item) return FALSE;
    SendMessage(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    return TRUE;
}

int GetDlgItemText(HWND hDlg, int id, char* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0) return 0;
    // Emptied first, so that a missing item leaves a valid empty text.
    buffer[0] = '\0';
    const HWND item = GetDlgItem(hDlg, id);
    if (!item) return 0;
    return static_cast<int>(SendMessage(item, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

ATOM GlobalAddAtom(const char* name)
{
    if (!name) return 0;
    // Looks at 256 bytes at most, enough to tell a name that is too long.
    const std::size_t n = strnlen(name, kMaxAtomName + 1);
    if (n == 0 || n > kMaxAtomName) return 0;
    // The table's size means no free slot yet. The search goes on past a free one, since the name
    // may stand further along and must then only gain a reference.
    std::size_t freeSlot = s_shared->atoms.size();
    for (std::size_t i = 0; i < s_shared->atoms.size(); ++i) {
        if (s_shared->atoms[i].refs > 0 && s_shared->atoms[i].name == name) {
            ++s_shared->atoms[i].refs;
            return static_cast<ATOM>(kFirstAtom + i);
        }
        if (s_shared->atoms[i].refs == 0 && freeSlot == s_shared->atoms.size()) freeSlot = i;
    }
    if (freeSlot == s_shared->atoms.size()) {
        if (s_shared->atoms.size() >= kMaxAtoms) return 0;
        s_shared->atoms.emplace_back();
    }
    s_shared->atoms[freeSlot] = Atom{std::string(name, n), 1};
    return static_cast<ATOM>(kFirstAtom + freeSlot);
}

ATOM GlobalDeleteAtom(ATOM atom)
{
    Atom* a = AtomOf(atom);
    if (!a) return atom;
    // The slot stays in place, as removing it would renumber the atoms behind it.
    if (--a->refs == 0) a->name.clear();
    return 0;
}

UINT GlobalGetAtomName(ATOM atom, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    const Atom* a = AtomOf(atom);
    if (!a) return 0;
    // Cuts the name to leave room for the null: "hello" with size 4 gives "hel" and returns 3.
    const std::size_t n = std::min(a->name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, a->name.data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}
