// Text forms of the settings file values, independent of the process locale.
#pragma once

#include <cstddef>

// A decimal number: leading blanks, optional sign, digits with an optional
// point, optional exponent; stops at the first other character; 0 when the
// text does not begin with a number. Beyond the extended range: ±infinity.
long double CALC_ParseDecimal(const char* text);
// An integer as atoi reads it (saturated to the int range).
int CALC_ParseInteger(const char* text);
// A real in 14 significant digits (rounded to a double first, unless a double
// cannot hold it) when that text reads back to the same real; else in as many
// digits as it takes to read back exactly.
void CALC_FormatSetting(long double value, char* out, std::size_t size);
