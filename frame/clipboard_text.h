// The number on the clipboard: the text a copy puts there, and the face keys
// that enter a pasted text. Plain text another program reads: no '+', no
// thousands separators, '.' as the point, 'e' for the exponent.
#pragma once

#include "number/real.h"
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

// What a copy puts on the clipboard: the display text without the display's
// own signs ("+12,500.5000" is "12500.5000", "+1.0000E+14" is "1.0000e+14",
// "FF_" in HEX is "FF"); full: in decimal the value in the fewest digits
// that read back to it instead. nullopt when the display shows no number (an
// error text, nothing).
std::optional<std::string> CALC_CopyText(const char* display, Real value, int base, bool full);

// How many digits the number entry takes (the settings' wMaxEntier,
// wMaxDecimal, wMaxNumber).
struct EntryLimits {
    WORD maxEntier, maxDecimal, maxNumber;
};

// The key ids (kKeyFirst..kKeyLast) that type the number of text in base: its digits,
// the point, the sign key; in decimal an exponent ('e' or 'E') then as the
// blue select key and +/- (E), its digits and +/- for a negative one. Blanks
// around it, '.' or ',' as the point, a prefix 0x, 0o or 0b of the base or
// none. Decimals the entry would refuse (after the point, or beside the
// exponent) are rounded off; nullopt when the text is no number, its integer
// digits do not fit, it rounds to 0 or the exponent has more than three
// digits.
std::optional<std::vector<int>> CALC_PasteKeys(const std::string& text, int base, const EntryLimits& limits);

// The number of text in base, written as for CALC_PasteKeys with an exponent
// of any length: in decimal the nearest real, in base 16, 8 or 2 the integer.
// nullopt when the text is no number or cannot be taken whole: more than 21
// significant digits, or a real that rounded to as many digits gives other
// digits or another exponent (beyond the range of the reals, or below their
// precision); an integer beyond 64 bits.
std::optional<Real> CALC_PasteValue(const std::string& text, int base);
