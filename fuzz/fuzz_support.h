// What the fuzz targets share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/qkt/lib/qkt_tool.h"

namespace qkt::fuzz {
// Turns fuzzer bytes into a script of qkt tokens.
KeysOptions DecodeTokens(const std::uint8_t* data, std::size_t size);
// A directory of this process's own, small and the same on every machine
// (on tmpfs where there is one: the calculator syncs what it writes), gone
// when the process ends. The key target's file name dialog starts in it.
const std::string& Directory();
// Writes the bytes to a file of the directory named after suffix; returns its path.
std::string WriteTempFile(const char* suffix, const std::uint8_t* data, std::size_t size);
}  // namespace qkt::fuzz
