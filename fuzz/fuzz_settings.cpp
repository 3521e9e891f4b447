// Fuzz target: any text as the settings file, then a short session on it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qkt::fuzz::WriteTempFile("-settings.ini", data, size);
    std::string error;
    qkt::KeysOptions options;
    options.ini = path;
    options.maxLines = 1000;
    options.composeScreen = false;
    for (const char* key : {"c", "1", "+", "rcl", "3", "=", "sin", "blue", "4", "sto", "5", "blue", "5",
                            "yellow", "exp", "wait:16000", "."})
        options.tokens.push_back(*qkt::ParseToken(key, error));
    qkt::RunKeys(options);
    std::remove(path.c_str());
    return 0;
}
