// Dialogs from the templates of the resources: modeless (CreateDialog) and
// modal (DialogBox, a nested loop through the same pump, with the dialog
// manager's keys). A template's font is given to the dialog and its controls,
// and its dialog units are made from that font.
#include "platform/controls_internal.h"
#include "platform/geometry.h"
#include "platform/window_class.h"
#include "resources/resources.h"

namespace qkt::detail {

namespace {

// The font a template names, 0 for none (or one the system lacks). Its
// size is in points.
HFONT TemplateFont(const res::Dialog& t)
{
    if (!t.fontFace) return 0;
    return CreateFont(-t.fontSize, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      PROOF_QUALITY, VARIABLE_PITCH, t.fontFace);
}

// Dialog units of the template's font: a horizontal unit is a quarter of its
// average character width (that of the 52 letters), a vertical unit an
// eighth of its height. A font the system lacks is measured in the system
// font; a template without font is in pixels.
struct DialogUnits {
    int charWidth = 4, charHeight = 8;
};

DialogUnits UnitsOf(const res::Dialog& t, HFONT font)
{
    DialogUnits u;
    if (!t.fontFace) return u;
    const HDC dc = CreateCompatibleDC(0);
    if (font) SelectObject(dc, font);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{0, 0};
    if (GetTextExtentPoint(dc, kLetters, 52, &size) && size.cx > 0 && size.cy > 0) {
        u.charWidth = (size.cx + 26) / 52;
        u.charHeight = size.cy;
    }
    DeleteDC(dc);
    return u;
}

RECT DialogUnitsToPixels(const DialogUnits& u, int x, int y, int cx, int cy)
{
    const long long w = u.charWidth, h = u.charHeight;
    return MakeRect(x * w / 4, y * h / 8, cx * w / 4, cy * h / 8);
}

HWND CreateDialogImpl(HINSTANCE hInstance, const char* templateName, HWND parent, DLGPROC proc, LPARAM initParam,
                      LRESULT* initResult)
{
    const res::Dialog* t = templateName ? res::find_dialog(templateName) : nullptr;
    if (!t) return 0;
    EnsureControlClasses();
    const HFONT font = TemplateFont(*t);
    const DialogUnits units = UnitsOf(*t, font);
    const DWORD style = static_cast<DWORD>(t->style);
    const RECT client = DialogUnitsToPixels(units, t->x, t->y, t->cx, t->cy);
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
    if (!dlg) {
        if (font) DeleteObject(font);
        return 0;
    }
    // The dialog owns its font; its controls draw with it.
    SetWindowFont(dlg, font);
    HWND first = 0;
    for (int i = 0; t->items && i < t->itemCount; ++i) {
        const res::DialogItem& item = t->items[i];
        const RECT r = DialogUnitsToPixels(units, item.x, item.y, item.cx, item.cy);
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
        if (font) SendMessage(control, WM_SETFONT, font, FALSE);
        if (!first && (GetWindowStyle(control) & WS_TABSTOP)) first = control;
    }
    if (!Win(dlg)) return 0;
    RememberDefaultButton(dlg);
    const LRESULT result = SendMessage(dlg, WM_INITDIALOG, first, initParam);
    if (initResult) *initResult = result;
    if (!Win(dlg)) return 0;
    if (style & WS_VISIBLE) ShowWindow(dlg, SW_SHOWNORMAL);
    return Win(dlg) ? dlg : 0;
}

}  // namespace

LRESULT DialogClassProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Win(h);
    if (!w) return 0;
    if (const DLGPROC proc = w->dlgProc)
        if (const BOOL handled = proc(h, message, wParam, lParam); handled && message != WM_DESTROY) return handled;
    if (message == WM_DESTROY)
        if (const HFONT font = WindowFont(h)) DeleteObject(font);
    return DefWindowProc(h, message, wParam, lParam);
}

}  // namespace qkt::detail

using namespace qkt::detail;

HWND CreateDialog(HINSTANCE hInstance, const char* templateName, HWND parent, DLGPROC proc)
{
    return CreateDialogImpl(hInstance, templateName, parent, proc, 0, nullptr);
}

int DialogBoxParam(HINSTANCE hInstance, const char* templateName, HWND parent, DLGPROC proc, LPARAM initParam)
{
    if (g_session->ending) return -1;
    const HWND previousFocus = GetFocus();
    LRESULT initResult = TRUE;
    const HWND dlg = CreateDialogImpl(hInstance, templateName, parent, proc, initParam, &initResult);
    if (!dlg) return -1;
    const HWND owner = TopLevelOf(parent);
    const bool disabled = owner && IsWindowEnabled(owner);
    if (disabled) EnableWindow(owner, FALSE);
    Win(dlg)->dlgModal = true;
    ShowWindow(dlg, SW_SHOWNORMAL);
    // A dialog procedure that set the focus itself answers WM_INITDIALOG
    // with 0; otherwise the focus goes to the first tab stop.
    HWND firstStop = 0;
    if (Window* d = Win(dlg))
        for (HWND k : d->children)
            if (!firstStop && (GetWindowStyle(k) & WS_TABSTOP) && IsWindowVisible(k) && IsWindowEnabled(k)) firstStop = k;
    if (initResult && firstStop) {
        SetFocus(firstStop);
        if (SendMessage(firstStop, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(firstStop, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    } else if (!IsDescendant(dlg, GetFocus())) {
        SetFocus(dlg);
    }
    ShowDefaultButton(dlg);
    if (g_session->automation) g_session->automation->modal_dialog_shown(dlg);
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
        const HWND focusBefore = GetFocus();
        if (!DialogKey(dlg, msg)) DispatchMessage(&msg);
        if (GetFocus() != focusBefore) ShowDefaultButton(dlg);
    }
    if (disabled && Win(owner)) EnableWindow(owner, TRUE);
    if (Win(dlg)) DestroyWindow(dlg);
    if (Win(owner)) Activate(owner);
    if (Win(previousFocus)) SetFocus(previousFocus);
    return result;
}

int DialogBox(HINSTANCE hInstance, const char* templateName, HWND parent, DLGPROC proc)
{
    return DialogBoxParam(hInstance, templateName, parent, proc, 0);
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
