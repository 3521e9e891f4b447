/*
 * Moves the process into a new temporary directory for a test's lifetime, and reads, writes and
 * lists files for the tests. The constructor notes the old working directory before it changes,
 * and the destructor goes back there before the tree is deleted. Since the working directory
 * belongs to the whole process, nested objects must end in reverse order of creation.
 */
#include "files/files_fixture.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace files_test {

namespace {
void RemoveTree(const std::string& path)
{
    // lstat sees a symbolic link as itself, so a link to a directory is unlinked and its target is
    // left alone.
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        for (const std::string& n : Names(path)) RemoveTree(path + "/" + n);
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}
}  // namespace

TempDir::TempDir()
{
    char here[PATH_MAX];
    previous_ = getcwd(here, sizeof here) ? here : "/";
    std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/qkt-files-XXXXXX");
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name into this buffer and needs the closing zero.
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    EXPECT_NE(made, nullptr);
    path_ = made ? made : "";
    EXPECT_EQ(chdir(path_.c_str()), 0);
}

TempDir::~TempDir()
{
    if (chdir(previous_.c_str()) != 0) (void)chdir("/");
    RemoveTree(path_);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> Names(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace files_test
