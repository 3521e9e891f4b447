// printf and strtold in the "C" locale, whatever locale the process runs in:
// the decimal point is always '.'. The same text on every C library we build
// with (glibc on the desktop, musl in the browser).
#pragma once

#include <cstddef>

namespace qkt {

// vsnprintf of format; returns its result (the length it wanted, or < 0).
[[gnu::format(printf, 3, 4)]] int FormatInCLocale(char* out, std::size_t size, const char* format, ...);
// The one conversion of a real to decimal text: value in the fixed form
// ("%.*Lf") or the exponent form ("%.*Le") with that many decimals, correctly
// rounded (ties to even), '.' as the point: the length written, or < 0 when
// it does not fit.
int RealToDecimal(char* out, std::size_t size, long double value, int decimals, bool exponent);
// The one conversion of decimal text to a real: strtold of text, the nearest
// real; *end (when given) after the number, errno as strtold sets it.
long double ParseInCLocale(const char* text, char** end);

}  // namespace qkt
