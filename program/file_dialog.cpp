// The file name dialog: the name field, the files of the current pattern
// with the directories, and the current directory. It remembers the
// directory, the pattern and the default extension for as long as the
// program runs, and hands the chosen name back in a global atom.

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "frame/calc_globals.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "program/file_dialog.h"
#include "program/program_state.h"
#include "protocol/messages.h"

namespace {

constexpr UINT kListKinds = DDL_DIRECTORY | DDL_DRIVES;
constexpr LPARAM kSelectAll = MAKELPARAM(0, 0x7FFF);

ATOM A_NAME;
char DEFPATH[PATH_MAX];  // the directory part of the last pattern, with its '/'
char DEFSPEC[13] = "*.qkt";      // the pattern, at most 12 characters
char DEFEXT[5] = ".qkt";      // the default extension with its dot, at most 4 characters
char FILENAME[128];      // the name field
char STR[PATH_MAX];      // path and pattern for the list; the item chosen in it

void CopyCut(char* to, std::size_t size, const char* from, std::size_t n)
{
    if (!to || size == 0) return;
    n = std::min(n, size - 1);
    std::memmove(to, from, n);
    to[n] = '\0';
}

void CopyCut(char* to, std::size_t size, const char* from) { CopyCut(to, size, from, from ? std::strlen(from) : 0); }

void Append(char* to, std::size_t size, const char* what)
{
    const std::size_t n = strnlen(to, size);
    if (n < size) CopyCut(to + n, size - n, what);
}

void SetName(HWND hDlg, const char* text)
{
    SetDlgItemText(hDlg, kFileName, text);
    SendDlgItemMessage(hDlg, kFileName, EM_SETSEL, 0, kSelectAll);
}

}  // namespace

void FILE_SEPARATEFILE(HWND /*hDlg*/, char* path, std::size_t pathSize, char* file, std::size_t fileSize, const char* source)
{
    if (!source) source = "";
    const char* slash = std::strrchr(source, '/');
    if (slash) {
        // Through a copy: the source may be one of the two.
        const std::string whole = source;
        const std::size_t at = static_cast<std::size_t>(slash - source);
        CopyCut(file, fileSize, whole.c_str() + at + 1);
        CopyCut(path, pathSize, whole.c_str(), at + 1);
    } else {
        const std::string whole = source;
        CopyCut(file, fileSize, whole.c_str());
        CopyCut(path, pathSize, "");
    }
}

void FILE_CHANGEDEFEXT(char* ext, std::size_t extSize, const char* name)
{
    const char* dot = name ? std::strchr(name, '.') : nullptr;
    if (dot && !std::strpbrk(dot, "*?")) CopyCut(ext, extSize, dot);
}

void FILE_ADDEXT(char* name, std::size_t nameSize, const char* ext)
{
    if (!name || nameSize == 0 || std::memchr(name, '.', strnlen(name, nameSize))) return;
    Append(name, nameSize, ext ? ext : "");
}

void FILE_UPDATELISTBOX(HWND hDlg)
{
    CopyCut(STR, sizeof STR, DEFPATH);
    Append(STR, sizeof STR, DEFSPEC);
    if (DlgDirList(hDlg, STR, kFileList, kFileDirectory, kListKinds)) {
        // The list's directory is now the current one: a relative DEFPATH
        // would lead the next dialog one step further down.
        if (DEFPATH[0] && DEFPATH[0] != '/') {
            const std::string here = qkt::CurrentDirectory();
            if (!here.empty() && here.size() < sizeof DEFPATH - 1) {
                CopyCut(DEFPATH, sizeof DEFPATH, here.c_str());
                if (here != "/") Append(DEFPATH, sizeof DEFPATH, "/");
            }
        }
    } else {
        // A directory that cannot be entered: the pattern in the current one.
        DEFPATH[0] = '\0';
        DlgDirList(hDlg, DEFSPEC, kFileList, kFileDirectory, kListKinds);
    }
    SetDlgItemText(hDlg, kFileName, DEFSPEC);
}

BOOL FILE_GETNAME(HWND hDlg)
{
    GetDlgItemText(hDlg, kFileName, FILENAME, sizeof FILENAME);
    if (std::strpbrk(FILENAME, "*?")) {
        FILE_SEPARATEFILE(hDlg, STR, sizeof STR, DEFSPEC, sizeof DEFSPEC, FILENAME);
        if (STR[0]) CopyCut(DEFPATH, sizeof DEFPATH, STR);
        FILE_CHANGEDEFEXT(DEFEXT, sizeof DEFEXT, DEFSPEC);
        FILE_UPDATELISTBOX(hDlg);
        return FALSE;
    }
    if (!FILENAME[0]) {
        MessageBox(hDlg, "No filename specified.", nullptr, MB_OK | MB_ICONQUESTION);
        return FALSE;
    }
    FILE_ADDEXT(FILENAME, sizeof FILENAME, DEFEXT);
    A_NAME = GlobalAddAtom(FILENAME);
    return TRUE;
}

BOOL File_Dlg(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const char* word = reinterpret_cast<const char*>(lParam);
        const std::string caption = std::string(" QKT Calc ") + (word ? word : "") + " File ";
        SetWindowText(hDlg, caption.c_str());
        // No longer a name than FILENAME holds: a cut name would be another file.
        SendDlgItemMessage(hDlg, kFileName, EM_LIMITTEXT, sizeof FILENAME - 1, 0);
        FILE_UPDATELISTBOX(hDlg);
        SetName(hDlg, DEFSPEC);
        SetFocus(GetDlgItem(hDlg, kFileName));
        return FALSE;
    }
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            if (FILE_GETNAME(hDlg)) EndDialog(hDlg, 0);
            break;
        case IDCANCEL: EndDialog(hDlg, 0); break;
        case kFileList:
            if (HIWORD(static_cast<std::uintptr_t>(lParam)) == LBN_SELCHANGE) {
                if (DlgDirSelect(hDlg, STR, sizeof STR, kFileList)) {
                    Append(STR, sizeof STR, DEFSPEC);
                    DlgDirList(hDlg, STR, kFileList, kFileDirectory, kListKinds);
                } else if (STR[0]) {
                    SetName(hDlg, STR);
                }
            } else if (HIWORD(static_cast<std::uintptr_t>(lParam)) == LBN_DBLCLK) {
                if (FILE_GETNAME(hDlg)) EndDialog(hDlg, 0);
            }
            break;
        default: break;
        }
        return TRUE;
    default: return FALSE;
    }
}

ATOM FILE_NAME(HINSTANCE hInst, HWND hWndParent, const char* word)
{
    A_NAME = 0;
    DialogBoxParam(hInst, "FILEBOX", hWndParent, File_Dlg, reinterpret_cast<LPARAM>(word));
    return A_NAME;
}

namespace prg {

void ResetFileDialog()
{
    A_NAME = 0;
    DEFPATH[0] = '\0';
    CopyCut(DEFSPEC, sizeof DEFSPEC, "*.qkt");
    CopyCut(DEFEXT, sizeof DEFEXT, ".qkt");
    FILENAME[0] = '\0';
    STR[0] = '\0';
}

}  // namespace prg
