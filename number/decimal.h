// Decimal text in and out of Real, correctly rounded (to nearest, ties to
// even), the same on every target and in every locale: the point is '.'.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "number/real.h"

namespace qkt {

// Reads a decimal number at the start of text: an optional sign, digits
// with an optional point (at least one digit), an optional exponent ('e' or
// 'E', an optional sign, digits). *value is the Real nearest to it; beyond
// the range it is ±infinity, below it a subnormal or ±0. Returns how many
// characters the number takes, 0 when text does not start with one (then
// *value is untouched).
std::size_t ReadDecimal(std::string_view text, Real* value);
// The whole text as a number (leading and trailing blanks allowed), or 0
// when it is none.
Real RealFromDecimal(std::string_view text);

// A finite Real as decimal digits: value = ±d1.d2d3... × 10^exponent.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // no leading zero, except "0" for a zero
    int exponent = 0;
};
// x rounded to `significant` digits (at least 1). Trailing zeros are kept.
DecimalDigits DecimalSignificant(Real x, int significant);
// The fewest digits (at most 21) whose correctly rounded value reads back
// as x; no trailing zeros.
DecimalDigits DecimalShortest(Real x);
// The digits of |x| × 10^decimals rounded to an integer (decimals >= 0), at
// least decimals + 1 of them (leading zeros added), so that the point goes
// before the last `decimals`.
std::string DecimalFixed(Real x, int decimals);

// The shortest text that reads back as x, in the form of %.17g: "0.1",
// "-12.5", "1e+20", "6.02e-23"; "inf", "-inf", "nan", "-nan" for the others.
std::string FormatShortest(Real x);
// x as printf's %.*g writes it with that many significant digits.
std::string FormatGeneral(Real x, int significant);

// For test messages and logs: the shortest text.
inline std::ostream& operator<<(std::ostream& out, Real x) { return out << FormatShortest(x); }

namespace literals {
// 1.15_r, 1e4000_r: the real nearest to the literal's decimal digits.
inline Real operator""_r(const char* text) { return RealFromDecimal(text); }
}  // namespace literals

}  // namespace qkt
