// The floor of program speed: the counting loop (LABL 1, 1, STO+ 0, GOTO 1)
// run by the plainest interpreter, a switch over the lines on long double,
// formatting the display value with snprintf("%.*Lf", 4, x) after each line
// (and once more without it). Prints "format LINES_PER_S plain LINES_PER_S".
// Usage: bench_direct_interpreter [LINES]
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

enum Op { Label, Digit, StoreAdd, Goto };
struct Line {
    Op op;
    int arg;
};
const Line kProgram[] = {{Label, 1}, {Digit, 1}, {StoreAdd, 0}, {Goto, 1}};

// Runs `lines` lines; returns register 0 so that nothing is left out.
long double Run(long long lines, bool format, char* display, std::size_t size)
{
    long double x = 0.0L, reg[10] = {};
    int pc = 0;
    for (long long n = 0; n < lines; ++n) {
        const Line& l = kProgram[pc];
        switch (l.op) {
        case Label: pc = pc + 1; break;
        case Digit: x = l.arg; pc = pc + 1; break;
        case StoreAdd: reg[l.arg] += x; pc = pc + 1; break;
        case Goto:
            for (int i = 0; i < 4; ++i)
                if (kProgram[i].op == Label && kProgram[i].arg == l.arg) pc = i + 1;
            break;
        }
        if (format) std::snprintf(display, size, "%.*Lf", 4, x);
    }
    return reg[0];
}

double LinesPerSecond(long long lines, bool format)
{
    char display[64];
    const auto start = std::chrono::steady_clock::now();
    const long double passes = Run(lines, format, display, sizeof display);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Each pass runs 3 lines (GOTO skips the LABL line).
    if (passes * 3 > lines + 3 || passes * 3 < lines - 6) std::fprintf(stderr, "wrong count\n");
    return static_cast<double>(lines) / seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    const long long lines = argc > 1 ? std::atoll(argv[1]) : 20000000;
    const double format = LinesPerSecond(lines, true);
    const double plain = LinesPerSecond(lines * 10, false);
    std::printf("format %.0f plain %.0f\n", format, plain);
    return 0;
}
