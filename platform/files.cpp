#include "platform/files.h"

#include <cerrno>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_faults.h"

namespace qkt {

namespace {

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = faults::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file a path names: the target of a symbolic link (of a chain of them),
// else the path itself.
std::string ResolvedTarget(const char* path)
{
    std::string at = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        char link[4096];
        const ssize_t n = ::readlink(at.c_str(), link, sizeof link - 1);
        if (n <= 0) return at;
        const std::string next(link, static_cast<std::size_t>(n));
        const std::size_t slash = at.rfind('/');
        at = next[0] == '/' || slash == std::string::npos ? next : at.substr(0, slash + 1) + next;
    }
    return at;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside target that nobody can guess: NAME.tmp and six random letters.
std::string TemporaryName(const std::string& target)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::random_device random;
    std::string name = target + ".tmp";
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// A new file of a fresh name beside target, never a planted one nor the
// target of a link planted there.
int CreateExclusive(const std::string& target, std::string* temp)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temp = TemporaryName(target);
        const int fd = faults::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    temp->clear();
    return -1;
}

// Gives the unnamed file fd a fresh name beside target, to be renamed over it.
bool LinkExclusive(int fd, const std::string& target, std::string* temp)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temp = TemporaryName(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp->c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) break;
    }
    temp->clear();
    return false;
}

// The rename itself is kept only once the directory is on the disk.
void SyncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Contents written and synced, with mode, to a new file beside fileName of a
// name nobody could plant a link at: its name, or "" when that failed (and
// nothing is left of it; errno says why). Where the file system has them the
// file has no name until it is whole, so a process killed meanwhile leaves
// nothing behind.
std::string WriteTemporaryFile(const std::string& fileName, const std::string& contents, mode_t mode)
{
    std::string temp;
    int fd = faults::open(DirectoryOf(fileName).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    const bool anonymous = fd >= 0;
    // Other file systems have names only.
    if (!anonymous && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        fd = CreateExclusive(fileName, &temp);
    if (fd < 0) return {};
    bool ok = WriteAll(fd, contents) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (ok && anonymous) ok = LinkExclusive(fd, fileName, &temp);
    if (faults::close(fd) != 0) ok = false;
    if (ok) return temp;
    const int error = errno;
    if (!temp.empty()) ::unlink(temp.c_str());
    errno = error;
    return {};
}

}  // namespace

InputFile::InputFile(const char* path)
{
    if (!path || !*path) return;
    const int fd = faults::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InputFile::~InputFile()
{
    // A read-only file loses nothing when its close fails.
    if (fd_ >= 0) ::close(fd_);
}

long InputFile::read(void* data, std::size_t size)
{
    if (fd_ < 0) return -1;
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd_, static_cast<char*>(data) + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long>(got);
}

bool ReadWholeFile(const char* path, std::string* contents)
{
    InputFile file(path);
    if (!file.is_open()) return false;
    contents->clear();
    char buffer[4096];
    for (;;) {
        const long n = file.read(buffer, sizeof buffer);
        if (n < 0) return false;
        contents->append(buffer, static_cast<std::size_t>(n));
        if (n < static_cast<long>(sizeof buffer)) return true;
    }
}

bool CurrentDirectory(char* buffer, std::size_t size)
{
    return buffer && size > 0 && getcwd(buffer, size) != nullptr;
}

namespace {
FileReplacedHook s_fileReplaced = nullptr;
}  // namespace

void SetFileReplacedHook(FileReplacedHook hook)
{
    s_fileReplaced = hook;
}

bool ReplaceFileAtomically(const char* fileName, const std::string& contents)
{
    if (!fileName || !*fileName) return false;
    // A link stays a link: its target is the file replaced, with its mode.
    const std::string target = ResolvedTarget(fileName);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A file its owner made read-only is not replaced behind his back (a
    // rename would need no leave of the file itself, only of its directory).
    if (exists && ::access(target.c_str(), W_OK) != 0) return false;
    const mode_t mode = exists ? (old.st_mode & 07777) : 0644;
    const std::string temp = WriteTemporaryFile(target, contents, mode);
    if (temp.empty()) return false;
    if (faults::rename(temp.c_str(), target.c_str()) == 0) {
        SyncDirectory(DirectoryOf(target));
        if (s_fileReplaced) s_fileReplaced(fileName);
        return true;
    }
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return false;
}

bool CreateFileAtomically(const char* fileName, const std::string& contents, bool* exists)
{
    *exists = false;
    if (!fileName || !*fileName) return false;
    const std::string temp = WriteTemporaryFile(fileName, contents, 0644);
    if (temp.empty()) return false;
    // A link, unlike a rename, never replaces what the name already holds.
    const bool ok = ::link(temp.c_str(), fileName) == 0;
    if (!ok) *exists = errno == EEXIST;
    ::unlink(temp.c_str());
    return ok;
}

}  // namespace qkt
