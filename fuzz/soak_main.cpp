// The soak run: a fixed-seed stream of 1,000,000 random tokens through the
// fuzz target of the key streams (every plane, program mode, runs with a line
// budget, base changes, errors), in sessions of SESSION tokens, with the same
// invariants after every token. Built with the sanitizers by `make soak`.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    const long total = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long session = argc > 2 ? std::atol(argv[2]) : 2000;
    std::mt19937 random(20261222);
    // Mostly keys, some of everything else the token decoder knows.
    std::discrete_distribution<int> kind({80, 2, 1, 3, 1, 2, 2, 2, 2, 1, 0.05});
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> key(0, 36);
    long done = 0;
    int sessions = 0;
    while (done < total) {
        std::vector<std::uint8_t> input;
        const long n = std::min(session, total - done);
        for (long i = 0; i < n; ++i) {
            const int k = kind(random);
            if (k == 0) {
                input.push_back(static_cast<std::uint8_t>(key(random)));
                continue;
            }
            input.push_back(static_cast<std::uint8_t>(199 + k));  // 200 … 210
            input.push_back(static_cast<std::uint8_t>(byte(random) % 16));
            input.push_back(static_cast<std::uint8_t>(byte(random)));
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
        done += n;
        ++sessions;
    }
    std::printf("soak: %ld tokens in %d sessions, no invariant broken\n", done, sessions);
    return 0;
}
