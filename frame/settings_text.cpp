#include "frame/settings_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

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
    std::string number;
    bool digits = false;
    while (IsDigit(*p)) { number += *p++; digits = true; }
    if (*p == '.') {
        number += *p++;
        while (IsDigit(*p)) { number += *p++; digits = true; }
    }
    if (!digits) return 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        std::string exponent = "e";
        if (*q == '+' || *q == '-') exponent += *q++;
        if (IsDigit(*q)) {
            while (IsDigit(*q)) exponent += *q++;
            number += exponent;
        }
    }
    long double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for the extended range: tell which by the exponent.
        const std::size_t e = number.find('e');
        const bool tiny = e != std::string::npos && number[e + 1] == '-';
        value = tiny ? 0.0L : std::numeric_limits<long double>::infinity();
    } else if (ec != std::errc()) {
        value = 0;
    }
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
    char* end = buf;
    if (std::isnan(value)) {
        std::strcpy(buf, "0");
        end = buf + 1;
    } else if (std::isinf(value)) {
        // Read back as beyond the extended range, that is as infinity again.
        std::strcpy(buf, value < 0 ? "-1e99999" : "1e99999");
        end = buf + std::strlen(buf);
    } else {
        const long double magnitude = std::fabs(value);
        const bool fitsDouble = magnitude == 0 || (magnitude <= std::numeric_limits<double>::max() &&
                                                   magnitude >= std::numeric_limits<double>::min());
        const auto r = fitsDouble
                           ? std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                           std::chars_format::general, 14)
                           : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 14);
        end = r.ptr;
    }
    std::size_t n = static_cast<std::size_t>(end - buf);
    if (n >= size) n = size - 1;
    std::memcpy(out, buf, n);
    out[n] = '\0';
}
