#include "frame/clipboard_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/c_locale_text.h"
#include "protocol/messages.h"

namespace {

// The key of a digit: 0-9 their own, A-F the six keys of the first row.
int DigitKey(int digit) { return digit < 10 ? kKeyDigit0 + digit : kKeySqrt + digit - 10; }

int DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    const int u = std::toupper(static_cast<unsigned char>(c));
    return u >= 'A' && u <= 'F' ? u - 'A' + 10 : 99;
}

std::string Trim(const std::string& s)
{
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A decimal number as digits with the point among them: "12.5e2" becomes
// integer "1250", fraction "".
struct Decimal {
    std::string integer, fraction;
};

std::optional<Decimal> ParseDecimal(const std::string& s)
{
    std::size_t i = 0;
    std::string digits;
    std::size_t point = std::string::npos;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if ((c == '.' || c == ',') && point == std::string::npos) {
            point = digits.size();
        } else {
            break;
        }
    }
    if (digits.empty()) return std::nullopt;
    if (point == std::string::npos) point = digits.size();
    long exponent = 0;
    if (i < s.size()) {
        if (s[i] != 'e' && s[i] != 'E') return std::nullopt;
        ++i;
        if (i < s.size() && s[i] == '+') ++i;
        const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), exponent);
        if (ec != std::errc() || end != s.data() + s.size() || i == s.size()) return std::nullopt;
        // Far beyond any number the entry takes.
        if (exponent > 400 || exponent < -400) return std::nullopt;
    }
    long at = static_cast<long>(point) + exponent;
    if (at < 0) {
        digits.insert(0, static_cast<std::size_t>(-at), '0');
        at = 0;
    }
    if (at > static_cast<long>(digits.size())) digits.append(static_cast<std::size_t>(at) - digits.size(), '0');
    Decimal d{digits.substr(0, static_cast<std::size_t>(at)), digits.substr(static_cast<std::size_t>(at))};
    d.integer.erase(
        0, d.integer.find_first_not_of('0') == std::string::npos ? d.integer.size() : d.integer.find_first_not_of('0'));
    return d;
}

}  // namespace

std::optional<std::string> CALC_CopyText(const char* display, long double value, int base, bool full)
{
    if (!display) return std::nullopt;
    std::string text;
    for (const char* p = display; *p; ++p) {
        // The entry's cursor, the blanks that pad, the plus sign in front
        // and the thousands separators are the display's, not the number's.
        if (*p == '_' || *p == ' ' || *p == ',' || (*p == '+' && text.empty())) continue;
        text += *p == 'E' && base == 10 ? 'e' : *p;
    }
    if (!CALC_PasteKeys(text, base, EntryLimits{0xFFFF, 0xFFFF, 0xFFFF})) return std::nullopt;
    if (full && base == 10) {
        // The integer bases show all the digits already.
        char buf[64];
        const int n = qkt::FormatInCLocale(buf, sizeof buf, "%.21Lg", value);
        if (n > 0 && n < static_cast<int>(sizeof buf)) return std::string(buf, static_cast<std::size_t>(n));
    }
    return text;
}

std::optional<std::vector<int>> CALC_PasteKeys(const std::string& raw, int base, const EntryLimits& limits)
{
    std::string s = Trim(raw);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    std::vector<int> keys;
    if (base == 10) {
        const std::optional<Decimal> d = ParseDecimal(s);
        if (!d || d->integer.size() > limits.maxEntier) return std::nullopt;
        // The entry takes maxNumber + 1 digits in all, of them maxDecimal after the point.
        std::size_t room = limits.maxNumber + 1u > d->integer.size() ? limits.maxNumber + 1u - d->integer.size() : 0;
        room = std::min<std::size_t>(room, limits.maxDecimal);
        const std::string fraction = d->fraction.substr(0, std::min(room, d->fraction.size()));
        const bool lostAll = d->integer.empty() && fraction.find_first_not_of('0') == std::string::npos &&
                             d->fraction.find_first_not_of('0') != std::string::npos;
        if (lostAll) return std::nullopt;
        for (const char c : d->integer) keys.push_back(DigitKey(c - '0'));
        if (!fraction.empty()) {
            keys.push_back(kKeyPoint);
            for (const char c : fraction) keys.push_back(DigitKey(c - '0'));
        }
        if (keys.empty()) keys.push_back(DigitKey(0));
    } else {
        const char prefix = base == 16 ? 'x' : base == 8 ? 'o' : 'b';
        if (s.size() > 2 && s[0] == '0' && std::tolower(static_cast<unsigned char>(s[1])) == prefix) s.erase(0, 2);
        if (s.empty()) return std::nullopt;
        for (const char c : s)
            if (DigitValue(c) >= base) return std::nullopt;
        const std::size_t first = s.find_first_not_of('0');
        s = first == std::string::npos ? "0" : s.substr(first);
        if (s.size() > limits.maxEntier) return std::nullopt;
        for (const char c : s) keys.push_back(DigitKey(DigitValue(c)));
    }
    if (negative) keys.push_back(kKeyChangeSign);
    return keys;
}
