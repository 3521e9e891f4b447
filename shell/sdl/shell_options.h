// The desktop program's own command line, its settings directory and the
// lock that keeps it to one running copy per user.
#pragma once

#include <string>

namespace qkt::sdl {

constexpr int kMaxScale = 16;

struct ShellOptions {
    int scale = 0;  // 0: chosen from the display
    bool desktop = false;  // one OS window with the virtual screen
    bool help = false;
    bool version = false;
};

extern const char kUsage[];

// qktcalc [--desktop] [--scale N] [--help] [--version]; false with a message naming the
// bad argument in *error.
bool ParseOptions(int argc, const char* const* argv, ShellOptions* out, std::string* error);

// $XDG_CONFIG_HOME/qktcalc when that is an absolute path, else
// $HOME/.config/qktcalc; the arguments are the variables (nullptr when unset).
std::string ConfigDirectory(const char* xdgConfigHome, const char* home);

// The same for the cache: $XDG_CACHE_HOME/qktcalc, else $HOME/.cache/qktcalc.
std::string CacheDirectory(const char* xdgCacheHome, const char* home);

// The lock file, next to the settings file it protects: the same for every
// copy that would write those settings, whatever their environment.
std::string LockFilePath(const std::string& configDirectory);

// An exclusive lock on a file, held until destruction. The kernel releases
// it when the process ends in any way, so a crash leaves no stale lock.
class InstanceLock {
public:
    enum State {
        Acquired,    // we are the only copy
        HeldByOther, // another process holds it
        Unavailable, // the lock file cannot be opened or locked
        NotAFile,    // something else than a file is at its place
    };
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Never waits. *error says why for Unavailable and NotAFile.
    State acquire(const std::string& path, std::string* error);

private:
    int fd_ = -1;
};

}  // namespace qkt::sdl
