/*
 * Turns settings text into numbers and back, keeping no state between calls. Reading reports no
 * error: it takes the number at the front and gives 0 when there is none. Defaults are formatted
 * and parsed again for missing keys, so both directions must agree.
 */
#include "frame/settings_text.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "number/decimal.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Real CALC_ParseDecimal(const char* text)
{
    if (!text) return 0;
    while (*text == ' ' || *text == '\t') ++text;
    Real value = 0;
    qkt::ReadDecimal(text, &value);
    return value;
}

int CALC_ParseInteger(const char* text)
{
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long v = 0;
    while (IsDigit(*p)) {
        v = v * 10 + (*p++ - '0');
        // Held at 2147483648, one past the largest int: more digits cannot overflow v, and a minus
        // sign still reaches -2147483648. The check below brings a positive value down to
        // 2147483647.
        if (v > std::numeric_limits<int>::max()) v = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) v = std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

void CALC_FormatSetting(Real value, char* out, std::size_t size)
{
    if (!out || size == 0) return;
    char buf[64];
    if (qkt::IsNan(value)) {
        std::strcpy(buf, "0");
    } else if (qkt::IsInf(value)) {
        // Read back as beyond the extended range, that is as infinity again.
        std::strcpy(buf, value < 0 ? "-1e99999" : "1e99999");
    } else {
        std::snprintf(buf, sizeof buf, "%s", qkt::FormatShortest(value).c_str());
    }
    std::size_t n = std::strlen(buf);
    // Text too long for out is cut: size 4 turns 1e+300 into 1e+.
    if (n >= size) n = size - 1;
    std::memcpy(out, buf, n);
    out[n] = '\0';
}
