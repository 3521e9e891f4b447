// Dialogs from the templates of the resources: modeless (CreateDialog) and
// modal (DialogBox, a nested loop through the same pump).
#include "platform/platform_state.h"
#include "resources/resources.h"

namespace qkt::detail {

namespace {


// Dialog units of the template's font: a horizontal unit is a quarter of its
// average character width, a vertical unit an eighth of its height. The
// templates were laid out for the system font of a VGA screen, a cell of
// 8 x 16, which is kept whatever font draws the text. Without a font the
// template is in pixels.
RECT DialogUnitsToPixels(const res::Dialog& t, int x, int y, int cx, int cy)
{
    if (!t.fontFace) return MakeRect(x, y, cx, cy);
    constexpr long long kCharWidth = 8, kCharHeight = 16;
    return MakeRect(x * kCharWidth / 4, y * kCharHeight / 8, cx * kCharWidth / 4, cy * kCharHeight / 8);
}

// Return and Escape in a modal dialog press its Ok and Cancel.
bool DialogKey(HWND dlg, const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || !IsDescendant(dlg, msg.hwnd)) return false;
    if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE) return false;
    g.swallowChar = static_cast<unsigned>(msg.wParam);
    SendMessage(dlg, WM_COMMAND, msg.wParam == VK_RETURN ? IDOK : IDCANCEL, 0);
    return true;
}

}  // namespace

LRESULT DialogClassProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Win(h);
    if (!w) return 0;
    if (const DLGPROC proc = w->dlgProc)
        if (const BOOL handled = proc(h, message, wParam, lParam)) return handled;
    return DefWindowProc(h, message, wParam, lParam);
}

}  // namespace qkt::detail

using namespace qkt::detail;

HWND CreateDialog(HINSTANCE hInstance, const char* templateName, HWND parent, DLGPROC proc)
{
    const qkt::res::Dialog* t = templateName ? qkt::res::find_dialog(templateName) : nullptr;
    if (!t) return 0;
    const DWORD style = static_cast<DWORD>(t->style);
    const RECT client = DialogUnitsToPixels(*t, t->x, t->y, t->cx, t->cy);
    const Frame f = NonClient(style);
    int x = client.left, y = client.top;
    if (!(style & WS_CHILD) && Win(parent)) {
        // A popup's place is counted from its owner's client area.
        const POINT o = ScreenClientOrigin(parent);
        x += o.x;
        y += o.y;
    }
    const HWND dlg = CreateWindowImpl(kDialogClassName, t->caption ? t->caption : "", style & ~WS_VISIBLE, x, y,
                                      client.right - client.left + f.left + f.right,
                                      client.bottom - client.top + f.top + f.bottom, parent, 0, hInstance, nullptr,
                                      proc, t->name);
    if (!dlg) return 0;
    HWND first = 0;
    for (int i = 0; t->items && i < t->itemCount; ++i) {
        const qkt::res::DialogItem& item = t->items[i];
        const RECT r = DialogUnitsToPixels(*t, item.x, item.y, item.cx, item.cy);
        const HWND control = FindClass(item.className) < 0 || !Win(dlg)
                                 ? 0
                                 : CreateWindow(item.className, item.text, static_cast<DWORD>(item.style) | WS_CHILD,
                                                r.left, r.top, r.right - r.left, r.bottom - r.top, dlg,
                                                static_cast<HMENU>(item.id), hInstance, nullptr);
        if (!control) {
            // A dialog lacking one of its controls is no dialog.
            if (Win(dlg)) DestroyWindow(dlg);
            return 0;
        }
        if (!first) first = control;
    }
    SendMessage(dlg, WM_INITDIALOG, first, 0);
    if (!Win(dlg)) return 0;
    if (style & WS_VISIBLE) ShowWindow(dlg, SW_SHOWNORMAL);
    return Win(dlg) ? dlg : 0;
}

int DialogBox(HINSTANCE hInstance, const char* templateName, HWND parent, DLGPROC proc)
{
    const HWND previousFocus = GetFocus();
    const HWND dlg = CreateDialog(hInstance, templateName, parent, proc);
    if (!dlg) return -1;
    const HWND owner = TopLevelOf(parent);
    const bool disabled = owner && IsWindowEnabled(owner);
    if (disabled) EnableWindow(owner, FALSE);
    Win(dlg)->dlgModal = true;
    ShowWindow(dlg, SW_SHOWNORMAL);
    SetFocus(dlg);
    int result = 0;
    MSG msg;
    for (;;) {
        Window* w = Win(dlg);
        if (!w) break;
        if (w->dlgEnded) {
            result = w->dlgResult;
            break;
        }
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The quit belongs to the loop outside.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!DialogKey(dlg, msg)) DispatchMessage(&msg);
    }
    if (disabled && Win(owner)) EnableWindow(owner, TRUE);
    if (Win(dlg)) DestroyWindow(dlg);
    if (Win(owner)) Activate(owner);
    if (Win(previousFocus)) SetFocus(previousFocus);
    return result;
}

BOOL EndDialog(HWND hDlg, int result)
{
    Window* w = Win(hDlg);
    if (!w || !w->dlgTemplate) return FALSE;
    w->dlgEnded = true;
    w->dlgResult = result;
    if (!w->dlgModal) ShowWindow(hDlg, SW_HIDE);
    return TRUE;
}
