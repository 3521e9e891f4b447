/*
 * Converts settings values between text and numbers with a point as the decimal separator,
 * whatever locale the process runs in. Both parsers walk the characters themselves, and the real
 * parser passes on only a rebuilt plain decimal. The formatter reads its own output back through
 * that parser to decide how many digits to write, so the two have to change together.
 */
#include "frame/settings_text.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/c_locale_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long double CALC_ParseDecimal(const char* text)
{
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Rebuilt from digits, point and exponent alone, so spellings strtold would also accept, such
    // as "inf" or hex, never reach it: "0x10" reads as 0.
    std::string number;
    bool digits = false;
    while (IsDigit(*p)) { number += *p++; digits = true; }
    if (*p == '.') {
        number += *p++;
        while (IsDigit(*p)) { number += *p++; digits = true; }
    }
    if (!digits) return 0;
    if (*p == 'e' || *p == 'E') {
        // The exponent counts only once a digit follows: "2e+" reads as 2.
        const char* q = p + 1;
        std::string exponent = "e";
        if (*q == '+' || *q == '-') exponent += *q++;
        if (IsDigit(*q)) {
            while (IsDigit(*q)) exponent += *q++;
            number += exponent;
        }
    }
    // Beyond the extended range strtold gives infinity, below it 0.
    const long double value = qkt::ParseInCLocale(number.c_str(), nullptr);
    return negative ? -value : value;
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
        // Stopping one past the maximum keeps a long digit string from overflowing v, yet lets
        // -2147483648 through exactly.
        if (v > std::numeric_limits<int>::max()) v = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) v = std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

void CALC_FormatSetting(long double value, char* out, std::size_t size)
{
    if (!out || size == 0) return;
    char buf[64];
    if (std::isnan(value)) {
        // The parser has no spelling for NaN.
        std::strcpy(buf, "0");
    } else if (std::isinf(value)) {
        // Read back as beyond the extended range, that is as infinity again.
        std::strcpy(buf, value < 0 ? "-1e99999" : "1e99999");
    } else {
        const long double magnitude = std::fabs(value);
        // Outside this range the cast to double would give infinity or lose digits, as with 1e400.
        const bool fitsDouble = magnitude == 0 || (magnitude <= std::numeric_limits<double>::max() &&
                                                   magnitude >= std::numeric_limits<double>::min());
        if (fitsDouble)
            qkt::FormatInCLocale(buf, sizeof buf, "%.14g", static_cast<double>(value));
        else
            qkt::FormatInCLocale(buf, sizeof buf, "%.14Lg", value);
        // A value the short form does not give back keeps every digit it needs.
        for (int digits = 15; CALC_ParseDecimal(buf) != value && digits <= std::numeric_limits<long double>::max_digits10;
             ++digits)
            qkt::FormatInCLocale(buf, sizeof buf, "%.*Lg", digits, value);
    }
    std::size_t n = std::strlen(buf);
    // size includes the terminator: with 4, "12345" leaves "123".
    if (n >= size) n = size - 1;
    std::memcpy(out, buf, n);
    out[n] = '\0';
}
