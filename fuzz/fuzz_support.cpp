/*
 * Turns fuzzer bytes into calculator tokens and provides a scratch directory for the files the
 * targets write. A byte from 200 to 210 selects a special kind of token, some of which read
 * further bytes, and any other byte selects a key. Tokens with few variants come from a table
 * filled on first use, while ids and clicks are parsed each time. The directory is created at the
 * first request and removed on normal exit.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "protocol/messages.h"

namespace qkt::fuzz {

namespace {

// The position is the byte value that selects the key, 10 being "sqrt", so reordering changes what
// a saved input replays.
const char* const kKeys[] = {"0",   "1",   "2",  "3",    "4",     "5",   "6",   "7",    "8",   "9",
                             "sqrt", "exp", "ln", "pow",  "inv",   "sum", "+",   "bksp", "blue", "c",
                             "cos", ")",   "/",  "=",    "input", "-",   "*",   "(",    ".",   "chs",
                             "rcl", "rs",  "sin", "sto", "tan",   "xeq", "yellow"};
constexpr int kKeyNameCount = sizeof kKeys / sizeof kKeys[0];
// Stops the build when the key table and the calculator's key count drift apart.
static_assert(kKeyNameCount == kKeyCount);

const char* const kVirtualKeys[] = {"vk:F2", "vk:F3", "vk:F4", "vk:F5", "vk:F6", "vk:F7",
                                    "vk:F8", "vk:F9", "vk:LCTRL", "vk:RCTRL", "vk:RETURN", "vk:ESCAPE"};
constexpr unsigned kVirtualKeyCount = sizeof kVirtualKeys / sizeof kVirtualKeys[0];
const char* const kAnswers[] = {"answer:yes", "answer:no", "answer:cancel", "answer:ok"};
constexpr unsigned kAnswerCount = sizeof kAnswers / sizeof kAnswers[0];
constexpr unsigned kSystemCount = 32;  // the system commands from "open" on

// The tokens a byte (with the byte after it, for some) stands for, each
// parsed once: parsing every token of every input cost a tenth of the run.
enum Slot : unsigned {
    // Each name is the first slot of a range that ends where the next begins. Spelling tests the
    // bounds in this order, so a new range must be added at the same place in both.
    kKeySlots = 0,
    kCoverSlot = kKeySlots + kKeyNameCount,
    kOpenSlot,
    kShortWaitSlots,
    kLongWaitSlots = kShortWaitSlots + 256,
    kTypeSlots = kLongWaitSlots + 256,
    kVirtualKeySlots = kTypeSlots + 256,
    kAnswerSlots = kVirtualKeySlots + kVirtualKeyCount,
    kSystemSlots = kAnswerSlots + kAnswerCount,
    kCloseSlot = kSystemSlots + kSystemCount,
    kSlotCount
};

// Gives the text that ParseToken reads for a slot. Each test relies on those before it having
// ruled out the lower slots. An argument byte of 4 gives "wait:1000" in the short range and
// "wait:60000" in the long one.
std::string Spelling(unsigned slot)
{
    if (slot < kCoverSlot) return kKeys[slot - kKeySlots];
    if (slot == kCoverSlot) return "sys:" + std::to_string(kSysCover);
    if (slot == kOpenSlot) return "sys:" + std::to_string(kSysOpen);
    if (slot < kLongWaitSlots) return "wait:" + std::to_string((slot - kShortWaitSlots) * 250);
    if (slot < kTypeSlots) return "wait:" + std::to_string((slot - kLongWaitSlots) * 15000);
    if (slot < kVirtualKeySlots) {
        char c[16];
        // Hex keeps control characters and zero printable within the token: 65 becomes type:\x41.
        std::snprintf(c, sizeof c, "type:\\x%02x", slot - kTypeSlots);
        return c;
    }
    if (slot < kAnswerSlots) return kVirtualKeys[slot - kVirtualKeySlots];
    if (slot < kSystemSlots) return kAnswers[slot - kAnswerSlots];
    if (slot < kCloseSlot) return "sys:" + std::to_string(kSysOpen + slot - kSystemSlots);
    return "close";
}

const std::optional<Token>& Parsed(unsigned slot)
{
    static const std::vector<std::optional<Token>> tokens = [] {
        std::vector<std::optional<Token>> all;
        std::string error;
        // A spelling the parser refuses still takes its place as an empty entry, which keeps index
        // and slot equal; DecodeTokens drops it later.
        for (unsigned i = 0; i < kSlotCount; ++i) all.push_back(ParseToken(Spelling(i), error));
        return all;
    }();
    return tokens[slot];
}

}  // namespace

KeysOptions DecodeTokens(const std::uint8_t* data, std::size_t size)
{
    KeysOptions options;
    // Every token uses up at least one byte, so size is an upper bound.
    options.tokens.reserve(size);
    std::string error;
    auto add = [&](const std::optional<Token>& t) {
        if (t) options.tokens.push_back(*t);
    };
    std::size_t i = 0;
    // Past the end the arguments read as 0, so an input cut off after 202 still yields "wait:0".
    auto next = [&]() -> unsigned { return i < size ? data[i++] : 0; };
    while (i < size) {
        const unsigned b = next();
        switch (b) {
        case 200: add(Parsed(kCoverSlot)); break;
        case 201: add(Parsed(kOpenSlot)); break;
        case 202: add(Parsed(kShortWaitSlots + next())); break;
        case 203: add(Parsed(kLongWaitSlots + next())); break;
        case 204: add(Parsed(kTypeSlots + next())); break;
        case 205: add(Parsed(kVirtualKeySlots + next() % kVirtualKeyCount)); break;
        case 206: add(Parsed(kAnswerSlots + next() % kAnswerCount)); break;
        case 207: add(ParseToken("id:" + std::to_string(next() << 8 | next()), error)); break;
        case 208:
            // Scales a byte to a 640 by 480 area: 128 gives 320 across or 240 down, and 255 stays
            // inside at 637 or 478.
            add(ParseToken("click:" + std::to_string(next() * 640 / 256) + "," + std::to_string(next() * 480 / 256),
                           error));
            break;
        case 209: add(Parsed(kSystemSlots + next() % kSystemCount)); break;
        case 210: add(Parsed(kCloseSlot)); break;
        // Wraps around the 37 keys, so 37 selects "0" again and 255 selects "sto".
        default: add(Parsed(kKeySlots + b % kKeyNameCount)); break;
        }
    }
    return options;
}

const std::string& Directory()
{
    // Never destroyed: it is removed after the destructors ran.
    static const std::string* const path = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        // The process id keeps fuzzers running side by side out of each other's files.
        auto* dir = new std::string(std::string(base) + "/qkt-fuzz-" + std::to_string(getpid()));
        mkdir(dir->c_str(), 0700);
        mkdir((*dir + "/sub").c_str(), 0700);
        std::atexit([] {
            // With what the calculator may have left next to a file it was given.
            std::error_code ignored;
            // atexit takes a function without captures, so the path is asked for again; by then it
            // is initialised. The error code keeps a failed removal from throwing during exit.
            std::filesystem::remove_all(Directory(), ignored);
        });
        return dir;
    }();
    return *path;
}

std::string WriteTempFile(const char* suffix, const std::uint8_t* data, std::size_t size)
{
    // The same suffix names the same file and overwrites it, so files needed together must have
    // different suffixes.
    const std::string path = Directory() + "/input" + suffix;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        // Empty input still creates an empty file, without handing fwrite a pointer that may be
        // null.
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace qkt::fuzz
