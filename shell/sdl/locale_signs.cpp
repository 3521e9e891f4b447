/*
 * Picks the locale's name from the environment, loads that locale beside the process's own and
 * turns its radix into a pair of signs.
 */
#include "shell/sdl/locale_signs.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

namespace qkt::sdl {

const char* NumericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang)
{
    for (const char* name : {lcAll, lcNumeric, lang})
        if (name && *name) return name;
    return "C";
}

NumberSigns SignsOf(const char* localeName, const char* radix)
{
    if (!localeName || !radix) return {};
    const bool plainC = std::strcmp(localeName, "C") == 0 || std::strcmp(localeName, "POSIX") == 0 ||
                        std::strncmp(localeName, "C.", 2) == 0;
    // A radix of several bytes, as some UTF-8 locales have, fails the length test. A radix of ","
    // gives ',' and '.'.
    if (plainC || std::strlen(radix) != 1 || (radix[0] != '.' && radix[0] != ',')) return {};
    return NumberSigns{radix[0], radix[0] == '.' ? ',' : '.'};
}

NumberSigns UserNumberSigns()
{
    const char* name = NumericLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG"));
    const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (!locale) return {};
    // The radix text belongs to the locale object, so its sign is copied out before freelocale().
    const NumberSigns signs = SignsOf(name, nl_langinfo_l(RADIXCHAR, locale));
    freelocale(locale);
    return signs;
}

}  // namespace qkt::sdl
