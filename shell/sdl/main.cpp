// qktcalc: the calculator on the desktop.
#include <SDL.h>

#include <csignal>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "frame/entry.h"
#include "platform/screen_views.h"
#include "shell/sdl/come_forward.h"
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

// Without a display SDL would fall back to a driver that shows nothing; the
// ones without a screen are only for a user who asks for them by name.
bool HasDisplay()
{
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool OnScreen(const char* driver)
{
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return true;
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// The signals that end a session (the terminal closed, Ctrl+C, a logout or
// kill) close the calculator as a close does, asking nothing. Blocked in
// every thread from the start; one thread of its own takes them.
sigset_t SessionSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : {SIGHUP, SIGINT, SIGTERM}) sigaddset(&set, sig);
    return set;
}

void TakeSessionSignals()
{
    std::thread([] {
        const sigset_t set = SessionSignals();
        int sig = 0;
        while (sigwait(&set, &sig) == 0) qkt::SdlBackend::request_session_end();
    }).detach();
}

void DisplayLost()
{
    std::fputs("qktcalc: the connection to the display was lost; the settings and an unsaved program are kept\n",
               stderr);
    CALC_EndSessionNow();
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace qkt::sdl;
    {
        const sigset_t set = SessionSignals();
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
    }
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

    if (!HasDisplay()) {
        std::fputs("qktcalc: no display to show the calculator on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return 1;
    }

    const std::string configDir = ConfigDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    UseComposeCache(CacheDirectory(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")));
    const std::string settings = PrepareSettingsFile(configDir);

    // One copy per user: the lock is the kernel's, so it goes with the process.
    InstanceLock lock;
    const std::string lockPath = LockFilePath(configDir);
    const InstanceLock::State state = lock.acquire(lockPath, &error);
    const std::string socketPath = ComeForwardSocketPath(lockPath);
    std::string refusal;
    if (state == InstanceLock::NotAFile)
        refusal = error;
    else if (IsNoSocketOfOurs(socketPath))
        refusal = socketPath + " is neither a socket nor a file";
    if (!refusal.empty()) {
        std::fprintf(stderr, "qktcalc: %s; remove it to run the calculator\n", refusal.c_str());
        return 1;
    }
    if (state == InstanceLock::Unavailable)
        std::fprintf(stderr, "qktcalc: no instance lock (%s); running anyway\n", error.c_str());
    const HINSTANCE previous = state == InstanceLock::HeldByOther ? 1 : 0;
    // The running copy comes to the front before this one says it will not run.
    if (previous) AskToComeForward(socketPath);

    int status = 0;
    {
        qkt::SdlBackend sdl;
        qkt::SdlBackend::set_lost_display_handler(DisplayLost);
        // The fonts and pictures load while the window system starts:
        // neither waits for the other.
        std::thread prepare([] {
            qkt::platform_prepare_drawing();
            qkt::platform_prepare_pictures(CALC_StartPictures());
        });
        std::string note;
        const auto layout = options.desktop ? qkt::SdlBackend::Layout::Desktop : qkt::SdlBackend::Layout::OsWindows;
        bool opened = sdl.open(options.scale, &error, layout, &note);
        if (opened && !OnScreen(SDL_GetCurrentVideoDriver())) {
            error = std::string("no display to show the calculator on (SDL chose its ") + SDL_GetCurrentVideoDriver() +
                    " driver)";
            opened = false;
        }
        prepare.join();
        if (!opened) {
            std::fprintf(stderr, "qktcalc: %s\n", error.c_str());
            sdl.close();
            SDL_Quit();
            return 1;
        }
        if (!note.empty()) std::fprintf(stderr, "qktcalc: %s\n", note.c_str());
        TakeSessionSignals();
        // A refused start says so on the terminal too.
        qkt::BoxEcho echo;

        qkt::platform_start(&sdl, previous ? &echo : nullptr);
        qkt::platform_set_clipboard(&sdl);
        qkt::platform_set_os_windows(sdl.layout() == qkt::SdlBackend::Layout::OsWindows);
        if (sdl.layout() == qkt::SdlBackend::Layout::OsWindows) {
            // The scale is the calculator's: the help and the boxes that do
            // not fit then are kept on the screen.
            const RECT main = CALC_MainWindowRect(settings.c_str());
            std::string scaleNote;
            sdl.fit_scale(SIZE{main.right - main.left, main.bottom - main.top}, &scaleNote);
            if (!scaleNote.empty()) std::fprintf(stderr, "qktcalc: %s\n", scaleNote.c_str());
            // The window system maps the main window while the calculator
            // starts (a refused start has none).
            if (!previous) sdl.open_main_early(qkt::platform_top_level_rect(main));
        }
        ComeForwardListener listener;
        if (state == InstanceLock::Acquired)
            listener.start(socketPath, [&sdl] { sdl.request_come_forward(); }, nullptr);
        // An unsaved program is kept beside the settings against a crash.
        const std::string recovery = settings.empty() ? "" : configDir + "/unsaved.qkt";
        CALC_RunApplication(settings.c_str(), previous, recovery.empty() ? nullptr : recovery.c_str());
        qkt::platform_stop();
        listener.stop();
        status = previous ? 1 : 0;
    }
    SDL_Quit();
    return status;
}
