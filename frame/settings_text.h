// Text forms of the settings file values, independent of the process locale.
#pragma once

#include "number/real.h"
#include <cstddef>

// A decimal number: leading blanks, optional sign, digits with an optional
// point, optional exponent; stops at the first other character; 0 when the
// text does not begin with a number. Beyond the extended range: ±infinity.
Real CALC_ParseDecimal(const char* text);
// An integer as atoi reads it (saturated to the int range).
int CALC_ParseInteger(const char* text);
// A real in the fewest significant digits that read back to the same real
// ("0.1", "1e+300"); an infinity as a number beyond the range, a NaN as 0.
void CALC_FormatSetting(Real value, char* out, std::size_t size);
