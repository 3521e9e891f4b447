// Fuzz target: any bytes as a program file: listed as `qkt list` does, then
// loaded into the calculator, stepped through in program mode and run.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qkt::fuzz::WriteTempFile("-program.qkt", data, size);
    std::ostringstream out, err;
    qkt::ListProgram(path, out, err);

    std::string error;
    qkt::KeysOptions options;
    options.maxLines = 500;
    options.maxTotalLines = 5000;
    options.screen = false;
    const std::string file = "file:" + path;
    for (const char* token : {"c", "blue", "bksp", file.c_str(), "blue", "rs", "blue", "7", "blue", "7", "blue",
                              "8", "bksp", "blue", "rs", "rs", "wait:200", "rs", "xeq", "sqrt", "wait:200"})
        if (auto t = qkt::ParseToken(token, error)) options.tokens.push_back(*t);
    qkt::RunKeys(options);
    std::remove(path.c_str());
    return 0;
}
