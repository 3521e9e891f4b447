#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_faults.h"
#include "platform/session.h"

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
std::string ResolvedTarget(const std::string& path)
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

const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kRandomLetters = 6;

// A name beside target that nobody can guess: NAME.tmp and six random letters.
std::string TemporaryName(const std::string& target)
{
    static std::random_device random;
    std::string name = target + ".tmp";
    for (int i = 0; i < kRandomLetters; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// A temporary of ours for the file base: base.tmp and six random letters,
// or a process id as older versions named them.
bool IsTemporaryName(const char* name, const std::string& base)
{
    if (std::strncmp(name, base.c_str(), base.size()) != 0 || std::strncmp(name + base.size(), ".tmp", 4) != 0)
        return false;
    const std::string tail = name + base.size() + 4;
    const bool random = tail.size() == kRandomLetters && tail.find_first_not_of(kLetters) == std::string::npos;
    const bool pid = !tail.empty() && tail.size() <= 10 && tail.find_first_not_of("0123456789") == std::string::npos;
    return random || pid;
}

// A temporary of ours for a program file: NAME.qkt.tmp and six random letters.
bool IsProgramTemporaryName(const char* name)
{
    const char* tmp = std::strstr(name, ".qkt.tmp");
    return tmp && IsTemporaryName(name, std::string(name, tmp + 4));
}

// Removes what killed saves left in folder: the temporaries of ours (ours(name))
// whose writer is gone (a writer holds the lock of its temporary while it lives).
template <typename Ours>
void RemoveStaleTemporariesIn(const std::string& folder, Ours ours)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        if (!ours(e->d_name)) continue;
        const int fd = ::openat(::dirfd(dir), e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

void RemoveStaleTemporariesOf(const std::string& target)
{
    const std::string base = target.substr(target.rfind('/') + 1);
    RemoveStaleTemporariesIn(DirectoryOf(target), [&base](const char* name) { return IsTemporaryName(name, base); });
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

// Gives the unnamed file fd the name path, unless a file has it (EEXIST).
bool LinkUnnamed(int fd, const std::string& path)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives the unnamed file fd a fresh name beside target, to be renamed over it.
bool LinkExclusive(int fd, const std::string& target, std::string* temp)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temp = TemporaryName(target);
        if (LinkUnnamed(fd, *temp)) return true;
        if (errno != EEXIST) break;
    }
    temp->clear();
    return false;
}

// "1 MB" or "10 bytes".
std::string SizeText(std::size_t bytes)
{
    constexpr std::size_t kMB = std::size_t{1} << 20;
    return bytes % kMB == 0 ? std::to_string(bytes / kMB) + " MB" : std::to_string(bytes) + " bytes";
}

// The rename itself is kept only once the directory is on the disk.
void SyncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary file beside the one it will replace, locked until it goes
// (by a descriptor of its own, so that the checked close of the written one
// keeps the lock).
class Temporary {
public:
    Temporary() = default;
    ~Temporary()
    {
        if (lock_ >= 0) ::close(lock_);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Contents written and synced, with mode, to a new file beside fileName
    // of a name nobody could plant a link at: false when that failed (and
    // nothing is left of it; errno says why). Where the file system has them
    // the file has no name until it is whole, so a process killed meanwhile
    // leaves nothing behind. With place, a whole file of no name takes
    // fileName itself when no file has it (placed), and then never had
    // another name.
    bool write(const std::string& fileName, const std::string& contents, mode_t mode, bool place = false);
    const std::string& name() const { return name_; }
    bool placed() const { return placed_; }

private:
    std::string name_;
    bool placed_ = false;
    int lock_ = -1;
};

bool Temporary::write(const std::string& fileName, const std::string& contents, mode_t mode, bool place)
{
    RemoveStaleTemporariesOf(fileName);
    int fd = faults::open(DirectoryOf(fileName).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    const bool anonymous = fd >= 0;
    // Other file systems have names only.
    if (!anonymous && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        fd = CreateExclusive(fileName, &name_);
    if (fd < 0) return false;
    bool ok = ::flock(fd, LOCK_EX) == 0 && (lock_ = ::dup(fd)) >= 0;
    ok = ok && WriteAll(fd, contents) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (ok && anonymous && place) placed_ = LinkUnnamed(fd, fileName);
    if (ok && anonymous && !placed_) ok = LinkExclusive(fd, fileName, &name_);
    if (faults::close(fd) != 0) ok = false;
    if (ok) return true;
    const int error = errno;
    if (!name_.empty()) ::unlink(name_.c_str());
    name_.clear();
    errno = error;
    return false;
}

}  // namespace

namespace {
// Not an errno: the name is no regular file.
constexpr int kNotRegular = -1;
}  // namespace

InputFile::InputFile(const char* path)
{
    error_ = ENOENT;
    if (!path || !*path) return;
    if (!FileAllowed(path)) {
        error_ = EACCES;
        return;
    }
    const int fd = faults::open(AbsolutePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = kNotRegular;
        ::close(fd);
        return;
    }
    fd_ = fd;
    error_ = 0;
}

std::string InputFile::why() const
{
    if (error_ == kNotRegular) return "not a regular file";
    return std::strerror(error_);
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
        if (n < 0) {
            error_ = errno;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long>(got);
}

ReadResult ReadWholeFile(const char* path, std::string* contents, std::size_t limit, std::string* why)
{
    contents->clear();
    InputFile file(path);
    auto refuse = [&](std::string reason) {
        contents->clear();
        if (why) *why = std::move(reason);
        return ReadResult::Refused;
    };
    if (!file.is_open()) return file.missing() ? ReadResult::Missing : refuse(file.why());
    char buffer[4096];
    for (;;) {
        const long n = file.read(buffer, sizeof buffer);
        if (n < 0) return refuse(file.why());
        contents->append(buffer, static_cast<std::size_t>(n));
        if (contents->size() > limit) return refuse("larger than " + SizeText(limit));
        if (n < static_cast<long>(sizeof buffer)) return ReadResult::Read;
    }
}

namespace {
// The directory DlgDirList entered last ("" for the process's own), and the
// folder the files are kept in ("" for none).
struct Directory {
    std::string path;
    std::string confined;
    std::vector<std::string> kept;
};
detail::Area<Directory> g_directory;

// An absolute path with "." and ".." and doubled slashes taken out.
std::string Normalized(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t slash = path.find('/', at);
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(at, slash - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = slash + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

bool Inside(const std::string& path, const std::string& folder)
{
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              (folder == "/" || path[folder.size()] == '/'));
}
}  // namespace

void ConfineFiles(const std::string& folder, std::vector<std::string> kept)
{
    g_directory->confined = folder.empty() ? "" : Normalized(folder);
    for (std::string& k : kept) k = Normalized(k);
    g_directory->kept = std::move(kept);
    if (!folder.empty()) g_directory->path = g_directory->confined;
}

bool FileAllowed(const char* name)
{
    if (g_directory->confined.empty()) return true;
    if (!name || !*name) return false;
    const std::string path = Normalized(AbsolutePath(name));
    for (const std::string& k : g_directory->kept)
        if (path == k) return true;
    return Inside(path, g_directory->confined);
}

std::string CurrentDirectory()
{
    if (!g_directory->path.empty()) return g_directory->path;
    char here[PATH_MAX];
    return getcwd(here, sizeof here) ? here : "";
}

bool SetCurrentDirectory(const std::string& path)
{
    // As entering it would find it: links resolved, and a directory we may search.
    char real[PATH_MAX];
    struct stat st {};
    if (path.empty() || !FileAllowed(path.c_str()) || !::realpath(AbsolutePath(path.c_str()).c_str(), real) ||
        !FileAllowed(real) || ::stat(real, &st) != 0 ||
        !S_ISDIR(st.st_mode) || ::access(real, X_OK) != 0)
        return false;
    g_directory->path = real;
    return true;
}

std::string AbsolutePath(const char* name)
{
    if (!name || !*name || name[0] == '/') return name ? name : "";
    const std::string here = CurrentDirectory();
    if (here.empty()) return name;
    // Not "/" + std::string: GCC 12 warns of an overlap there (-Wrestrict) that is none.
    return (here == "/" ? std::string() : here) + "/" + name;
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
    if (!FileAllowed(fileName)) {
        errno = EACCES;
        return false;
    }
    // A link stays a link: its target is the file replaced, with its mode.
    const std::string target = ResolvedTarget(AbsolutePath(fileName));
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A file its owner made read-only is not replaced behind his back (a
    // rename would need no leave of the file itself, only of its directory).
    if (exists && ::access(target.c_str(), W_OK) != 0) return false;
    const mode_t mode = exists ? (old.st_mode & 07777) : 0644;
    Temporary temp;
    // A new file takes its name at once, where it can: no temporary name is
    // ever left of it (one that appeared meanwhile is replaced as any other).
    if (!temp.write(target, contents, mode, !exists)) return false;
    if (temp.placed() || faults::rename(temp.name().c_str(), target.c_str()) == 0) {
        SyncDirectory(DirectoryOf(target));
        if (s_fileReplaced) s_fileReplaced(fileName);
        return true;
    }
    const int error = errno;
    ::unlink(temp.name().c_str());
    errno = error;
    return false;
}

bool RemoveFile(const char* fileName)
{
    if (!fileName || !*fileName) return false;
    if (!FileAllowed(fileName)) {
        errno = EACCES;
        return false;
    }
    if (::unlink(AbsolutePath(fileName).c_str()) != 0) return errno == ENOENT;
    if (s_fileReplaced) s_fileReplaced(fileName);
    return true;
}

void RemoveStaleTemporaries(const char* fileName)
{
    if (fileName && *fileName) RemoveStaleTemporariesOf(ResolvedTarget(AbsolutePath(fileName)));
}

void RemoveStaleProgramTemporaries(const char* folder)
{
    if (folder && *folder) RemoveStaleTemporariesIn(AbsolutePath(folder), IsProgramTemporaryName);
}

bool CreateFileAtomically(const char* fileName, const std::string& contents, bool* exists)
{
    *exists = false;
    if (!fileName || !*fileName) return false;
    if (!FileAllowed(fileName)) {
        errno = EACCES;
        return false;
    }
    const std::string path = AbsolutePath(fileName);
    Temporary temp;
    if (!temp.write(path, contents, 0644, true)) return false;
    if (temp.placed()) return true;
    // A link, unlike a rename, never replaces what the name already holds
    // (linkat: qkt for node has it from node, where Emscripten's link fails).
    const bool ok = ::linkat(AT_FDCWD, temp.name().c_str(), AT_FDCWD, path.c_str(), 0) == 0;
    if (!ok) *exists = errno == EEXIST;
    ::unlink(temp.name().c_str());
    return ok;
}

}  // namespace qkt
