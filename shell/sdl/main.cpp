// qktcalc: the calculator on the desktop.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "frame/entry.h"
#include "shell/sdl/sdl_backend.h"
#include "shell/sdl/shell_options.h"

#ifndef QKT_VERSION
#define QKT_VERSION "unknown"
#endif

namespace {

// The settings file, its directory made when missing; empty when there is
// no place for it (the calculator then runs on its defaults and keeps nothing).
std::string PrepareSettingsFile(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "qktcalc: cannot create %s: %s; the settings will not be kept\n", dir.c_str(),
                     ec.message().c_str());
        return "";
    }
    return dir + "/QKTCALC.ini";
}

// Xlib parses the locale's compose table (thousands of lines) for the input
// method SDL opens, on every start: most of the start-up. Given a directory
// of ours it keeps the parsed table there (not for root) and checks it
// against the table's file on later starts. A choice of the user's stays.
void UseComposeCache(const std::string& cacheDir)
{
    // Without a home it would land in the working directory.
    if (std::getenv("XCOMPOSECACHE") || cacheDir.empty() || cacheDir[0] != '/') return;
    const std::string dir = cacheDir + "/compose";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec) setenv("XCOMPOSECACHE", dir.c_str(), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace qkt::sdl;
    ShellOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "qktcalc: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("qktcalc %s\n", QKT_VERSION);
        return 0;
    }

    const std::string configDir = ConfigDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    UseComposeCache(CacheDirectory(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")));
    const std::string settings = PrepareSettingsFile(configDir);

    // One copy per user: the lock is the kernel's, so it goes with the process.
    InstanceLock lock;
    const InstanceLock::State state = lock.acquire(LockFilePath(configDir), &error);
    if (state == InstanceLock::Unavailable)
        std::fprintf(stderr, "qktcalc: no instance lock (%s); running anyway\n", error.c_str());
    const HINSTANCE previous = state == InstanceLock::HeldByOther ? 1 : 0;

    int status = 0;
    {
        qkt::SdlBackend sdl;
        // The fonts load while the window system starts: neither waits for
        // the other.
        std::thread prepare(qkt::platform_prepare_drawing);
        const bool opened = sdl.open(options.scale, &error);
        prepare.join();
        if (!opened) {
            std::fprintf(stderr, "qktcalc: %s\n", error.c_str());
            SDL_Quit();
            return 1;
        }
        // A refused start says so on the terminal too.
        qkt::BoxEcho echo;

        qkt::platform_start(&sdl, previous ? &echo : nullptr);
        qkt::platform_set_clipboard(&sdl);
        CALC_RunApplication(settings.c_str(), previous);
        qkt::platform_stop();
        status = previous ? 1 : 0;
    }
    SDL_Quit();
    return status;
}
