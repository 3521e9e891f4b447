// Memory of a short-lived program: runs it under ptrace, stops it as it
// exits (before its memory is released) and prints its peak and resident
// memory and its PSS at that moment, in kB, as one line on stderr:
//
//   bench_exit_memory PROGRAM ARG...   ->   "hwm KB rss KB pss KB"
//
// The program's own output goes where this program's goes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The number after "key:" in a /proc file of "key: value kB" lines, -1 if missing.
long Field(const std::string& path, const char* key)
{
    std::ifstream in(path);
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_exit_memory PROGRAM ARG...\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        execvp(argv[1], argv + 1);
        std::perror("bench_exit_memory: exec");
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);  // the SIGSTOP before the exec
    ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
    ptrace(PTRACE_CONT, child, nullptr, nullptr);
    long hwm = -1, rss = -1, pss = -1;
    for (;;) {
        if (waitpid(child, &status, 0) != child) return 2;
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        int signal = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            const std::string proc = "/proc/" + std::to_string(child);
            hwm = Field(proc + "/status", "VmHWM");
            rss = Field(proc + "/status", "VmRSS");
            pss = Field(proc + "/smaps_rollup", "Pss");
        } else if (WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP) {
            signal = WSTOPSIG(status);  // passed on, as without the tracer
        }
        ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    }
    std::fprintf(stderr, "hwm %ld rss %ld pss %ld\n", hwm, rss, pss);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}
