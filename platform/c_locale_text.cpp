#include "platform/c_locale_text.h"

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
    // A zero previous_ means that nothing was switched, so the destructor restores nothing.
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

}  // namespace qkt
