#include "frame/clipboard_text.h"

#include <algorithm>
#include <cctype>

#include "number/decimal.h"
#include "protocol/messages.h"

namespace {

constexpr std::size_t kExponentDigits = 3;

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

// A decimal number as written: "6.02e-23" is integer "6", fraction "02",
// exponent "23", negative. The integer part comes without leading zeros.
struct Decimal {
    std::string integer, fraction;
    std::optional<std::string> exponent;
    bool exponentNegative = false;
};

bool AllDigits(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Decimal> ParseDecimal(const std::string& s)
{
    const std::size_t e = s.find_first_of("eE");
    const std::string mantissa = s.substr(0, e);
    const std::size_t point = mantissa.find_first_of(".,");
    Decimal d{mantissa.substr(0, point), point == std::string::npos ? "" : mantissa.substr(point + 1), {}};
    if (!AllDigits(d.integer) || !AllDigits(d.fraction) || d.integer.size() + d.fraction.size() == 0)
        return std::nullopt;
    d.integer.erase(0, std::min(d.integer.find_first_not_of('0'), d.integer.size()));
    if (e != std::string::npos) {
        std::string exponent = s.substr(e + 1);
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            d.exponentNegative = exponent[0] == '-';
            exponent.erase(0, 1);
        }
        if (exponent.empty() || !AllDigits(exponent)) return std::nullopt;
        d.exponent = exponent;
    }
    return d;
}

// The keys of a decimal number: its digits, the point and +/- for the
// mantissa, then E with the exponent's digits as written and +/- again for a
// negative exponent.
std::optional<std::vector<int>> DecimalKeys(const std::string& s, bool negative, const EntryLimits& limits)
{
    const std::optional<Decimal> d = ParseDecimal(s);
    if (!d || d->integer.size() > limits.maxEntier) return std::nullopt;
    // As typed, E takes three digits at the most.
    if (d->exponent && d->exponent->size() > kExponentDigits) return std::nullopt;
    // The entry takes maxNumber + 1 digits in all, of them maxDecimal after the point.
    std::size_t room = limits.maxNumber + 1u > d->integer.size() ? limits.maxNumber + 1u - d->integer.size() : 0;
    room = std::min<std::size_t>(room, limits.maxDecimal);
    const std::string fraction = d->fraction.substr(0, std::min(room, d->fraction.size()));
    const bool lostAll = d->integer.empty() && fraction.find_first_not_of('0') == std::string::npos &&
                         d->fraction.find_first_not_of('0') != std::string::npos;
    if (lostAll) return std::nullopt;
    std::vector<int> keys;
    for (const char c : d->integer) keys.push_back(DigitKey(c - '0'));
    if (!fraction.empty()) {
        keys.push_back(kKeyPoint);
        for (const char c : fraction) keys.push_back(DigitKey(c - '0'));
    }
    if (keys.empty()) keys.push_back(DigitKey(0));
    // E right after +/- goes on with the signed number.
    if (negative) keys.push_back(kKeyChangeSign);
    if (d->exponent) {
        keys.push_back(kKeyBlue);
        keys.push_back(kKeyChangeSign);
        for (const char c : *d->exponent) keys.push_back(DigitKey(c - '0'));
        if (d->exponentNegative) keys.push_back(kKeyChangeSign);
    }
    return keys;
}

// The keys of a number in base 16, 8 or 2: its digits, then +/-.
std::optional<std::vector<int>> IntegerKeys(std::string s, bool negative, int base, const EntryLimits& limits)
{
    const char prefix = base == 16 ? 'x' : base == 8 ? 'o' : 'b';
    if (s.size() > 2 && s[0] == '0' && std::tolower(static_cast<unsigned char>(s[1])) == prefix) s.erase(0, 2);
    if (s.empty()) return std::nullopt;
    for (const char c : s)
        if (DigitValue(c) >= base) return std::nullopt;
    const std::size_t first = s.find_first_not_of('0');
    s = first == std::string::npos ? "0" : s.substr(first);
    if (s.size() > limits.maxEntier) return std::nullopt;
    std::vector<int> keys;
    for (const char c : s) keys.push_back(DigitKey(DigitValue(c)));
    if (negative) keys.push_back(kKeyChangeSign);
    return keys;
}

}  // namespace

std::optional<std::string> CALC_CopyText(const char* display, Real value, int base, bool full)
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
        if (qkt::IsFinite(value)) return qkt::FormatShortest(value);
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
    return base == 10 ? DecimalKeys(s, negative, limits) : IntegerKeys(s, negative, base, limits);
}
