// Turns fuzzer bytes into a script of qkt tokens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/qkt/lib/qkt_tool.h"

namespace qkt::fuzz {
KeysOptions DecodeTokens(const std::uint8_t* data, std::size_t size);
}
