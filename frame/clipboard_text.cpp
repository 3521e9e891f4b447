#include "frame/clipboard_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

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

// The fraction rounded to `keep` digits, half to even, carried into the
// integer digits.
void RoundFraction(Decimal& d, std::size_t keep)
{
    if (d.fraction.size() <= keep) return;
    const std::string rest = d.fraction.substr(keep);
    d.fraction.resize(keep);
    const bool half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
    const char last = keep > 0 ? d.fraction.back() : d.integer.empty() ? '0' : d.integer.back();
    if (rest[0] < '5' || (half && (last - '0') % 2 == 0)) return;
    std::string digits = d.integer + d.fraction;
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        digits[i - 1] += 1;
    d.integer = digits.substr(0, digits.size() - keep);
    d.fraction = digits.substr(digits.size() - keep);
}

// Cells beside an exponent for the mantissa's digits as the entry counts them:
// the 13 less the sign, E and the cursor, less the exponent's sign when
// negative and its digits.
int MantissaCells(bool negativeExponent, std::size_t exponentDigits)
{
    return 10 - (negativeExponent ? 1 : 0) - static_cast<int>(exponentDigits);
}

// The keys of a decimal number: its digits, the point and +/- for the
// mantissa, then E with the exponent's digits as written and +/- again for a
// negative exponent. Decimals the entry does not take are rounded off.
std::optional<std::vector<int>> DecimalKeys(const std::string& s, bool negative, const EntryLimits& limits)
{
    std::optional<Decimal> d = ParseDecimal(s);
    if (!d) return std::nullopt;
    // As typed, E takes three digits at the most.
    if (d->exponent && d->exponent->size() > kExponentDigits) return std::nullopt;
    const bool hadDigit = (d->integer + d->fraction).find_first_not_of('0') != std::string::npos;
    // The entry takes maxNumber + 1 digits in all, of them maxDecimal after the
    // point; beside an exponent as many as leave it its cells.
    const auto room = [&limits, &d]() -> std::size_t {
        const std::size_t whole = std::max<std::size_t>(d->integer.size(), 1);
        std::size_t r = limits.maxNumber + 1u > d->integer.size() ? limits.maxNumber + 1u - d->integer.size() : 0;
        r = std::min<std::size_t>(r, limits.maxDecimal);
        if (d->exponent) {
            const int cells = MantissaCells(d->exponentNegative, d->exponent->size()) - static_cast<int>(whole);
            r = std::min<std::size_t>(r, static_cast<std::size_t>(std::max(cells, 0)));
        }
        return r;
    };
    RoundFraction(*d, room());
    d->fraction.resize(std::min(d->fraction.size(), room()));  // a carry took a cell
    const std::size_t whole = std::max<std::size_t>(d->integer.size(), 1);
    if (d->integer.size() > limits.maxEntier ||
        (d->exponent && static_cast<int>(whole) > MantissaCells(d->exponentNegative, d->exponent->size())))
        return std::nullopt;
    if (hadDigit && (d->integer + d->fraction).find_first_not_of('0') == std::string::npos) return std::nullopt;
    std::vector<int> keys;
    for (const char c : d->integer) keys.push_back(DigitKey(c - '0'));
    if (!d->fraction.empty()) {
        keys.push_back(kKeyPoint);
        for (const char c : d->fraction) keys.push_back(DigitKey(c - '0'));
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

// The digits of a number in base 16, 8 or 2 without its prefix and leading
// zeros; nullopt for a character that is no digit of the base.
std::optional<std::string> IntegerDigits(std::string s, int base)
{
    const char prefix = base == 16 ? 'x' : base == 8 ? 'o' : 'b';
    if (s.size() > 2 && s[0] == '0' && std::tolower(static_cast<unsigned char>(s[1])) == prefix) s.erase(0, 2);
    if (s.empty()) return std::nullopt;
    for (const char c : s)
        if (DigitValue(c) >= base) return std::nullopt;
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "0" : s.substr(first);
}

// The keys of a number in base 16, 8 or 2: its digits, then +/-.
std::optional<std::vector<int>> IntegerKeys(const std::string& s, bool negative, int base, const EntryLimits& limits)
{
    const std::optional<std::string> digits = IntegerDigits(s, base);
    if (!digits || digits->size() > limits.maxEntier) return std::nullopt;
    std::vector<int> keys;
    for (const char c : *digits) keys.push_back(DigitKey(DigitValue(c)));
    if (negative) keys.push_back(kKeyChangeSign);
    return keys;
}

// The most significant digits a text may have and still come back whole: as
// many as the full-value copy writes.
constexpr std::size_t kWholeDigits = 21;
// An exponent longer than this is far outside the reals.
constexpr std::size_t kLongestExponent = 6;

// The nearest real of a decimal text, when every digit of the text comes back
// from it: printed with as many significant digits as the text has, it gives
// the text's digits and exponent again.
std::optional<Real> DecimalValue(const std::string& s, bool negative)
{
    const std::optional<Decimal> d = ParseDecimal(s);
    if (!d) return std::nullopt;
    std::string exponent = d->exponent.value_or("0");
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    if (exponent.size() > kLongestExponent) return std::nullopt;
    const long power = (d->exponentNegative ? -1 : 1) * std::stol(exponent);
    // The significant digits and the power of ten of the first one.
    std::string digits = d->integer + d->fraction;
    const std::size_t first = digits.find_first_not_of('0');
    const std::string text = std::string(negative ? "-" : "") + (d->integer.empty() ? "0" : d->integer) + "." +
                             d->fraction + "e" + std::to_string(power);
    const Real value = qkt::RealFromDecimal(text);
    if (first == std::string::npos) return value;  // a zero
    const long firstPower = static_cast<long>(d->integer.size()) - 1 - static_cast<long>(first) + power;
    digits = digits.substr(first);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.size() > kWholeDigits || !qkt::IsFinite(value) || value == 0) return std::nullopt;
    const qkt::DecimalDigits back = qkt::DecimalSignificant(value, static_cast<int>(digits.size()));
    if (back.digits != digits || back.exponent != firstPower) return std::nullopt;
    return value;
}

// The integer of the digits in base 16, 8 or 2, when it has 64 bits at most.
std::optional<Real> IntegerValue(const std::string& s, bool negative, int base)
{
    const std::optional<std::string> digits = IntegerDigits(s, base);
    if (!digits) return std::nullopt;
    std::uint64_t v = 0;
    for (const char c : *digits) {
        const auto digit = static_cast<std::uint64_t>(DigitValue(c));
        if (v > (UINT64_MAX - digit) / static_cast<std::uint64_t>(base)) return std::nullopt;
        v = v * static_cast<std::uint64_t>(base) + digit;
    }
    const Real value(v);
    return negative ? -value : value;
}

// The text without the blanks around it, and its sign taken off.
std::string Unsigned(const std::string& raw, bool* negative)
{
    std::string s = Trim(raw);
    *negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        *negative = s[0] == '-';
        s.erase(0, 1);
    }
    return s;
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
    if (!CALC_PasteValue(text, base)) return std::nullopt;
    // The integer bases show all the digits already.
    if (full && base == 10 && qkt::IsFinite(value)) return qkt::FormatShortest(value);
    return text;
}

std::optional<std::vector<int>> CALC_PasteKeys(const std::string& raw, int base, const EntryLimits& limits)
{
    bool negative = false;
    const std::string s = Unsigned(raw, &negative);
    return base == 10 ? DecimalKeys(s, negative, limits) : IntegerKeys(s, negative, base, limits);
}

std::optional<Real> CALC_PasteValue(const std::string& raw, int base)
{
    bool negative = false;
    const std::string s = Unsigned(raw, &negative);
    return base == 10 ? DecimalValue(s, negative) : IntegerValue(s, negative, base);
}
