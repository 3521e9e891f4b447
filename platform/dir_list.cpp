// Directory lists for dialogs: the files of a directory that match a
// pattern, and its directories in brackets, in a list box; the directory
// itself in a static text. Changing the list's directory changes the
// platform's current directory (platform/files.h), never the process's.
// There are no drives on this system.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/files.h"

namespace qkt::detail {

namespace {

// The kind of a name in the current directory.
mode_t KindOf(const std::string& name)
{
    struct stat st {};
    return stat(AbsolutePath(name.c_str()).c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

bool IsDirectory(const std::string& name) { return KindOf(name) == S_IFDIR; }

// The kind of an entry of an open directory: from the entry itself where the
// file system tells it, else (links, some file systems) from what it names.
mode_t KindOf(DIR* dir, const dirent& e)
{
    switch (e.d_type) {
    case DT_DIR: return S_IFDIR;
    case DT_REG: return S_IFREG;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat st {};
        return fstatat(dirfd(dir), e.d_name, &st, 0) == 0 ? st.st_mode & S_IFMT : 0;
    }
    default: return 0;
    }
}

// The entries of the current directory: matching files, and directories.
void ReadDirectory(const std::string& pattern, bool files, bool directories, std::vector<std::string>& out)
{
    const std::string here = CurrentDirectory();
    DIR* dir = opendir(here.c_str());
    if (!dir) return;
    // "*.*" is every file, also one without a dot.
    const std::string match = pattern == "*.*" ? "*" : pattern;
    while (const dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        const mode_t kind = KindOf(dir, *e);
        if (directories && name[0] != '.' && kind == S_IFDIR) {
            std::string item(1, '[');
            item.append(name).push_back(']');
            out.push_back(std::move(item));
        }
        else if (files && kind == S_IFREG && fnmatch(match.c_str(), name, FNM_PERIOD) == 0) out.push_back(name);
    }
    closedir(dir);
    // Where the files are kept in one folder, there is no way up out of it.
    if (directories && here != "/" && FileAllowed((here + "/..").c_str())) out.push_back("[..]");
}

}  // namespace

}  // namespace qkt::detail

using namespace qkt::detail;

int DlgDirList(HWND hDlg, const char* pathSpec, int idListBox, int idStaticPath, UINT fileType)
{
    const std::string spec = pathSpec ? std::string(pathSpec, strnlen(pathSpec, PATH_MAX)) : "";
    const std::size_t slash = spec.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : spec.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? spec : spec.substr(slash + 1);
    const std::string pattern = file.empty() ? std::string(1, '*') : file;
    if (!directory.empty() && !qkt::SetCurrentDirectory(directory)) return 0;
    std::vector<std::string> entries;
    ReadDirectory(pattern, !(fileType & DDL_EXCLUSIVE), (fileType & DDL_DIRECTORY) != 0, entries);
    if (const HWND list = GetDlgItem(hDlg, idListBox)) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        for (const std::string& e : entries) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
    }
    if (idStaticPath) SetDlgItemText(hDlg, idStaticPath, qkt::CurrentDirectory().c_str());
    return 1;
}

BOOL DlgDirSelect(HWND hDlg, char* out, int size, int idListBox)
{
    if (!out || size <= 0) return FALSE;
    out[0] = '\0';
    const HWND list = GetDlgItem(hDlg, idListBox);
    const LRESULT selected = list ? SendMessage(list, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (selected == LB_ERR) return FALSE;
    std::string item = ListBoxItem(list, static_cast<int>(selected));
    // "[x]" is the directory x, unless there is none and it is a file's name.
    const bool directory = item.size() > 2 && item.front() == '[' && item.back() == ']' &&
                           IsDirectory(item.substr(1, item.size() - 2));
    if (directory) item = item.substr(1, item.size() - 2) + "/";
    const std::size_t n = std::min(item.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(out, item.data(), n);
    out[n] = '\0';
    return directory ? TRUE : FALSE;
}
