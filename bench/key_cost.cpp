// Keys per second through the whole headless calculator, start-up excluded:
// the same run with and without a long script of mixed keys, the difference
// divided by the number of keys. Median of 7 runs, with min and max.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/qkt/lib/qkt_tool.h"

namespace {

qkt::KeysOptions Script(int repeats)
{
    // Digits, operators, functions, a base change there and back.
    const char* block[] = {"1", "2", "+", "3", "*", "4", "=", "sqrt", "blue", "sqrt", "5", "/", "7", "=",
                           "sin", "blue", "4", "blue", "5", "(", "2", "-", "9", ")", "=", "c"};
    qkt::KeysOptions options;
    std::string error;
    // Cover open, so that every key also draws the display.
    options.tokens.push_back(*qkt::ParseToken("sys:2001", error));
    options.tokens.push_back(*qkt::ParseToken("c", error));
    for (int r = 0; r < repeats; ++r)
        for (const char* k : block) options.tokens.push_back(*qkt::ParseToken(k, error));
    return options;
}

double Seconds(const qkt::KeysOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    qkt::RunKeys(options);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main()
{
    const qkt::KeysOptions empty = Script(0);
    const qkt::KeysOptions full = Script(2000);
    const double keys = static_cast<double>(full.tokens.size() - empty.tokens.size());
    std::vector<double> perKey;
    for (int run = 0; run < 7; ++run) {
        const double t0 = Seconds(empty);
        const double t1 = Seconds(full);
        perKey.push_back((t1 - t0) / keys * 1e6);
    }
    std::sort(perKey.begin(), perKey.end());
    std::printf("key cost (qkt keys, headless): median %.2f us/key (min %.2f, max %.2f) = %.0f keys/s, %d keys a run\n",
                perKey[3], perKey.front(), perKey.back(), 1e6 / perKey[3], static_cast<int>(keys));
    return 0;
}
