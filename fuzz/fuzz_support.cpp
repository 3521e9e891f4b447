#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <string>

#include <unistd.h>

#include "protocol/messages.h"

namespace qkt::fuzz {

namespace {

const char* const kKeys[] = {"0",   "1",   "2",  "3",    "4",     "5",   "6",   "7",    "8",   "9",
                             "sqrt", "exp", "ln", "pow",  "inv",   "sum", "+",   "bksp", "blue", "c",
                             "cos", ")",   "/",  "=",    "input", "-",   "*",   "(",    ".",   "chs",
                             "rcl", "rs",  "sin", "sto", "tan",   "xeq", "yellow"};
constexpr int kKeyNameCount = sizeof kKeys / sizeof kKeys[0];
static_assert(kKeyNameCount == kKeyCount);

const char* const kVirtualKeys[] = {"vk:F2", "vk:F3", "vk:F4", "vk:F5", "vk:F6", "vk:F7",
                                    "vk:F8", "vk:F9", "vk:LCTRL", "vk:RCTRL", "vk:RETURN", "vk:ESCAPE"};

}  // namespace

KeysOptions DecodeTokens(const std::uint8_t* data, std::size_t size)
{
    KeysOptions options;
    std::string error;
    auto add = [&](const std::string& text) {
        if (auto t = ParseToken(text, error)) options.tokens.push_back(*t);
    };
    std::size_t i = 0;
    auto next = [&]() -> unsigned { return i < size ? data[i++] : 0; };
    while (i < size) {
        const unsigned b = next();
        switch (b) {
        case 200: add("sys:" + std::to_string(kSysCover)); break;
        case 201: add("sys:" + std::to_string(kSysOpen)); break;
        case 202: add("wait:" + std::to_string(next() * 250)); break;
        case 203: add("wait:" + std::to_string(next() * 15000)); break;
        case 204: {
            char c[8];
            std::snprintf(c, sizeof c, "\\x%02x", next());
            add(std::string("type:") + c);
            break;
        }
        case 205: add(kVirtualKeys[next() % (sizeof kVirtualKeys / sizeof kVirtualKeys[0])]); break;
        case 206: {
            const char* answers[] = {"answer:yes", "answer:no", "answer:cancel", "answer:ok"};
            add(answers[next() % 4]);
            break;
        }
        case 207: add("id:" + std::to_string(next() << 8 | next())); break;
        case 208: add("click:" + std::to_string(next() * 640 / 256) + "," + std::to_string(next() * 480 / 256)); break;
        case 209: add("sys:" + std::to_string(kSysOpen + next() % 32)); break;
        case 210: add("close"); break;
        default: add(kKeys[b % kKeyNameCount]); break;
        }
    }
    return options;
}

std::string WriteTempFile(const char* suffix, const std::uint8_t* data, std::size_t size)
{
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    const std::string path = std::string(dir) + "/qkt-fuzz-" + std::to_string(getpid()) + suffix;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace qkt::fuzz
