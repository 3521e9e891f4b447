// Fuzz target: any bytes as a program file: listed as `qkt list` does, the
// listing assembled back (what assembles must list as the same text), the
// bytes assembled as a text too, then loaded into the calculator, stepped
// through in program mode and run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qkt::fuzz::WriteTempFile("-program.qkt", data, size);
    std::ostringstream out, err;
    const bool loadable = qkt::ListProgram(path, out, err) == 0;
    std::string assembled, asmError;
    if (loadable && qkt::AssembleProgram(out.str(), "listing", &assembled, &asmError)) {
        const std::string again = qkt::fuzz::WriteTempFile(
            "-again.qkt", reinterpret_cast<const std::uint8_t*>(assembled.data()), assembled.size());
        std::ostringstream relisted;
        qkt::ListProgram(again, relisted, err);
        std::remove(again.c_str());
        if (relisted.str() != out.str()) {
            std::fprintf(stderr, "the assembled listing lists otherwise:\n%s", out.str().c_str());
            std::abort();
        }
    }
    qkt::AssembleProgram(std::string(reinterpret_cast<const char*>(data), size), "text", &assembled, &asmError);

    std::string error;
    qkt::KeysOptions options;
    options.maxLines = 500;
    options.maxTotalLines = 5000;
    options.composeScreen = false;
    const std::string file = "file:" + path;
    for (const char* token : {"c", "blue", "bksp", file.c_str(), "blue", "rs", "blue", "7", "blue", "7", "blue",
                              "8", "bksp", "blue", "rs", "rs", "wait:200", "rs", "xeq", "sqrt", "wait:200"})
        if (auto t = qkt::ParseToken(token, error)) options.tokens.push_back(*t);
    const qkt::KeysState state = qkt::RunKeys(options);
    std::remove(path.c_str());
    // A file the listing reads is loaded: the title names it from then on.
    if (loadable && state.title.find(path) == std::string::npos) std::abort();
    return 0;
}
