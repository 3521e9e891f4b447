#include "platform/c_locale_text.h"

#include <charconv>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace qkt {

namespace {

// The "C" locale, made once; a failure leaves the process's own in place.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// The thread's locale is the "C" locale while one exists.
class InCLocale {
public:
    InCLocale() : previous_(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(0)) {}
    ~InCLocale()
    {
        if (previous_) uselocale(previous_);
    }
    InCLocale(const InCLocale&) = delete;
    InCLocale& operator=(const InCLocale&) = delete;

private:
    locale_t previous_;
};

}  // namespace

int FormatInCLocale(char* out, std::size_t size, const char* format, ...)
{
    InCLocale c;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(out, size, format, args);
    va_end(args);
    return n;
}

int PrintDouble(char* out, std::size_t size, double value, int decimals, bool exponent)
{
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto res = std::to_chars(out, out + size, value,
                                   exponent ? std::chars_format::scientific : std::chars_format::fixed, decimals);
    if (res.ec != std::errc{} || res.ptr == out + size) return -1;
    *res.ptr = '\0';
    return static_cast<int>(res.ptr - out);
#else
    const int n = FormatInCLocale(out, size, exponent ? "%.*e" : "%.*f", decimals, value);
    return n >= 0 && static_cast<std::size_t>(n) < size ? n : -1;
#endif
}

}  // namespace qkt
