// The decimal and thousands signs of the user's locale (LC_NUMERIC), read
// without changing the process's own locale, whose C rules the calculator's
// number texts keep.
#pragma once

#include "platform/backend.h"

namespace qkt::sdl {

// The locale's name as the C library picks it: LC_ALL, else LC_NUMERIC, else
// LANG, the first that is set and not empty; "C" when none is.
const char* NumericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang);

// The signs of a locale's radix and thousands texts: the decimal sign when it
// is '.' or ',', the thousands sign the other of the two (a locale that
// groups with a blank or none still has one to swap with). None for the C
// and POSIX locales, nor for a radix of any other kind.
NumberSigns SignsOf(const char* localeName, const char* radix);

// Those of the user's locale; none when it is not installed.
NumberSigns UserNumberSigns();

}  // namespace qkt::sdl
