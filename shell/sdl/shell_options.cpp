/*
 * Turns the arguments into a ShellOptions, builds the settings and cache directories from
 * environment values the caller passes in, and takes an flock on a file in the settings directory.
 * ParseOptions stops at the first bad argument and acts on nothing itself: help and version only
 * set flags. The directory functions merely join strings and create nothing, so the directory must
 * exist before acquire can create the lock file in it.
 */
#include "shell/sdl/shell_options.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace qkt::sdl {

const char kUsage[] =
    "usage: qktcalc [--desktop] [--scale N] [--help] [--version]\n"
    "  --desktop   one window showing a 640 x 480 screen of its own, instead of a\n"
    "              window on the desktop for each of the calculator's windows\n"
    "  --scale N   show everything N times enlarged (1 to 16; default: the largest that\n"
    "              fits the display)\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n";

namespace {

bool ParseScale(std::string_view text, int* out)
{
    // Two characters at most keep v below 100, so the sum cannot overflow. "08" gives 8, while
    // "016" is refused for its length.
    if (text.empty() || text.size() > 2) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > kMaxScale) return false;
    *out = v;
    return true;
}

bool IsAbsolute(const char* path)
{
    return path && path[0] == '/';
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, ShellOptions* out, std::string* error)
{
    // Filled apart from *out, which a failed parse leaves as it was.
    ShellOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == "--help") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--desktop") {
            o.desktop = true;
        } else if (arg == "--scale" || arg.starts_with("--scale=")) {
            std::string_view value;
            if (arg == "--scale") {
                // The next argument is taken whatever it looks like: "--scale --help" fails as a
                // bad scale, not as a missing number.
                if (i + 1 >= argc || !argv[i + 1]) {
                    *error = "--scale needs a number";
                    return false;
                }
                value = argv[++i];
            } else {
                // Past the 8 characters of "--scale="; with nothing after them the value is empty
                // and ParseScale refuses it.
                value = arg.substr(8);
            }
            if (!ParseScale(value, &o.scale)) {
                *error = "bad scale '" + std::string(value) + "': a whole number from 1 to 16";
                return false;
            }
        } else {
            *error = "unknown argument '" + std::string(arg) + "'";
            return false;
        }
    }
    *out = o;
    return true;
}

namespace {

std::string XdgDirectory(const char* xdg, const char* home, const char* homeRelative)
{
    // A relative XDG path is to be ignored, as the base directory rules say.
    if (IsAbsolute(xdg)) return std::string(xdg) + "/qktcalc";
    // With HOME unset or empty the result is relative to the working directory, as
    // "./.config/qktcalc".
    std::string base = home && home[0] ? home : ".";
    return base + homeRelative;
}

}  // namespace

std::string ConfigDirectory(const char* xdgConfigHome, const char* home)
{
    return XdgDirectory(xdgConfigHome, home, "/.config/qktcalc");
}

std::string CacheDirectory(const char* xdgCacheHome, const char* home)
{
    return XdgDirectory(xdgCacheHome, home, "/.cache/qktcalc");
}

std::string LockFilePath(const std::string& configDirectory)
{
    return configDirectory + "/qktcalc.lock";
}

InstanceLock::~InstanceLock()
{
    // Closing releases the lock; the file itself stays.
    if (fd_ >= 0) ::close(fd_);
}

InstanceLock::State InstanceLock::acquire(const std::string& path, std::string* error)
{
    // Once held, a further call succeeds without looking at path.
    if (fd_ >= 0) return Acquired;
    // A directory, a pipe or a device planted there locks nothing: two
    // copies would run on one settings file.
    struct stat st {};
    // A failed stat goes on to open, which creates a missing file or reports the error.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = path + " is not a regular file";
        return NotAFile;
    }
    // Close-on-exec matters for the lock: a program we start would otherwise inherit the
    // descriptor and could hold the lock after we end.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        return Unavailable;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Kept first, since close may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return HeldByOther;
        if (error) *error = path + ": " + std::strerror(err);
        return Unavailable;
    }
    fd_ = fd;
    return Acquired;
}

}  // namespace qkt::sdl
