// What the fuzz targets share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/qkt/lib/qkt_tool.h"

namespace qkt::fuzz {
// Turns fuzzer bytes into a script of qkt tokens.
KeysOptions DecodeTokens(const std::uint8_t* data, std::size_t size);
// Writes the bytes to a file of this process named after suffix (on tmpfs
// where there is one: the calculator syncs what it writes); returns its path.
std::string WriteTempFile(const char* suffix, const std::uint8_t* data, std::size_t size);
}  // namespace qkt::fuzz
