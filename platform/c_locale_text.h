// printf in the "C" locale, whatever locale the process runs in:
// the decimal point is always '.'. The same text on every C library we build
// with (glibc on the desktop, musl in the browser).
#pragma once

#include <cstddef>

namespace qkt {

// vsnprintf of format; returns its result (the length it wanted, or < 0).
[[gnu::format(printf, 3, 4)]] int FormatInCLocale(char* out, std::size_t size, const char* format, ...);

}  // namespace qkt
