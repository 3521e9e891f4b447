// Start-up timer: runs a program on the X display and prints, in milliseconds
// from the moment before its exec, when its first top-level window was mapped
// and (for qktcalc) when it reported its first presented frame; then ends it.
//
//   bench_map_wait [--frame] [--timeout MS] PROGRAM ARG...
//
// Output, one line: "map MS frame MS" (frame -1 without --frame or when no
// report came). Exit status 1 when no window was mapped within the timeout.
// With --frame the program gets QKT_BENCH_FIRST_FRAME=FD, the write end of a
// pipe, on which qktcalc writes one byte after its first present.
//
// Without a window manager every top-level window is a child of the root, so
// watching the root's substructure sees each map as it happens.
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int Usage()
{
    std::fprintf(stderr, "usage: bench_map_wait [--frame] [--timeout MS] PROGRAM ARG...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    bool frame = false;
    double timeoutMs = 10000;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (std::strcmp(argv[i], "--frame") == 0) {
            frame = true;
        } else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeoutMs = std::atof(argv[++i]);
        } else {
            return Usage();
        }
    }
    if (i >= argc) return Usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_map_wait: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    int pipeFd[2] = {-1, -1};
    if (frame && pipe2(pipeFd, O_CLOEXEC) != 0) {
        std::perror("bench_map_wait: pipe");
        return 2;
    }
    const double start = NowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("bench_map_wait: fork");
        return 2;
    }
    if (child == 0) {
        if (frame) {
            // The write end survives the exec; the read end does not.
            const int fd = dup(pipeFd[1]);
            setenv("QKT_BENCH_FIRST_FRAME", std::to_string(fd).c_str(), 1);
        }
        execvp(argv[i], argv + i);
        std::perror("bench_map_wait: exec");
        _exit(127);
    }
    if (frame) close(pipeFd[1]);

    double mapMs = -1, frameMs = -1;
    const int xfd = ConnectionNumber(display);
    while ((mapMs < 0 || (frame && frameMs < 0 && pipeFd[0] >= 0)) && NowMs() - start < timeoutMs) {
        while (XPending(display)) {
            XEvent ev;
            XNextEvent(display, &ev);
            if (ev.type == MapNotify && mapMs < 0 && !ev.xmap.override_redirect) mapMs = NowMs() - start;
        }
        if (mapMs >= 0 && (!frame || frameMs >= 0 || pipeFd[0] < 0)) break;
        pollfd fds[2] = {{xfd, POLLIN, 0}, {frame ? pipeFd[0] : -1, POLLIN, 0}};
        const int left = static_cast<int>(timeoutMs - (NowMs() - start)) + 1;
        if (poll(fds, 2, left > 0 ? left : 0) < 0 && errno != EINTR) break;
        if (fds[1].revents) {
            char byte;
            if (read(pipeFd[0], &byte, 1) == 1) {
                frameMs = NowMs() - start;
            } else {
                // Closed without a report: the program does not signal its frame.
                close(pipeFd[0]);
                pipeFd[0] = -1;
            }
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "bench_map_wait: %s ended before its window was mapped\n", argv[i]);
            return 1;
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    // A program that ignores SIGTERM gets SIGKILL after a second.
    for (int n = 0; n < 100 && waitpid(child, &status, WNOHANG) == 0; ++n) usleep(10000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    XCloseDisplay(display);
    std::printf("map %.2f frame %.2f\n", mapMs, frameMs);
    return mapMs < 0 ? 1 : 0;
}
