// Fuzz target: any text as the settings file, then a short session on it.
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "tools/qkt/lib/qkt_tool.h"

namespace {

std::string TempPath()
{
    // tmpfs where there is one: the settings write syncs the file.
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/qkt-fuzz-settings-" + std::to_string(getpid()) + ".ini";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = TempPath();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::string error;
    qkt::KeysOptions options;
    options.ini = path;
    options.maxLines = 1000;
    for (const char* key : {"c", "1", "+", "rcl", "3", "=", "sin", "blue", "4", "sto", "5", "blue", "5",
                            "yellow", "exp", "wait:16000", "."})
        options.tokens.push_back(*qkt::ParseToken(key, error));
    qkt::RunKeys(options);
    std::remove(path.c_str());
    return 0;
}
