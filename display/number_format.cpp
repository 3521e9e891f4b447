// The display text of a number: decimal fixed and exponent forms with the
// separators, and the digit strings of the integer bases. Our own printing over
// the C library's exact conversion in the "C" locale, with the exponent made
// ours, so that no printf quirk or locale reaches the display.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "display/display.h"
#include "display/display_state.h"
#include "display/number_text.h"
#include "frame/calc_globals.h"
#include "memory/integer_math.h"
#include "number/decimal.h"
#include "platform/c_locale_text.h"

using namespace dsp;

namespace {

// Room kept free for the thousands separators: a fixed-form text has at most
// 13 integer digits (|x| <= 1e12), so at most 4 separators.
constexpr std::size_t kSeparatorRoom = 4;

// A fixed-form body of a double has at most 309 integer digits; more decimals
// than this can never fit a display text.
constexpr int kMaxPrintDecimals = 600;
constexpr std::size_t kBodySize = 1024;

// Outside these the display shows the exponent form.
constexpr Real kFixedAbove = qkt::DecimalConstant(1, 12);
constexpr Real kFixedBelow = qkt::DecimalConstant(1, -12);
constexpr Real kLeastDouble = std::numeric_limits<double>::min();

// The most decimals the exponent form shows: its text then fills the 13 cells.
constexpr int kMaxExponentDecimals = 7;

// The sign-less body of |value| at `decimals`; exponent form with 'E', its
// sign and at least three exponent digits. Returns the length. Numbers print
// as doubles; one below the double range prints as it is, so that a tiny
// number keeps its exponent instead of showing 0.
// A real below the doubles as "%.*e" or "%.*f" would print it.
int PrintTiny(char* raw, std::size_t size, Real magnitude, int decimals, bool exponent)
{
    std::string text;
    if (exponent) {
        const qkt::DecimalDigits d = qkt::DecimalSignificant(magnitude, decimals + 1);
        text = d.digits.substr(0, 1);
        if (decimals > 0) {
            text += '.';
            text += d.digits.substr(1);
        }
        text += "e-";
        text += std::to_string(-d.exponent);
    } else {
        text = qkt::DecimalFixed(magnitude, decimals);
        if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    return std::snprintf(raw, size, "%s", text.c_str());
}

std::size_t PrintBody(char* body, Real magnitude, int decimals, bool exponent)
{
    char raw[kBodySize];
    const bool belowDoubles = magnitude != 0 && magnitude < kLeastDouble;
    const int printed = belowDoubles ? PrintTiny(raw, sizeof raw, magnitude, decimals, exponent)
                                     : qkt::PrintDouble(raw, sizeof raw, magnitude.ToDouble(), decimals, exponent);
    if (printed < 0 || static_cast<std::size_t>(printed) >= sizeof raw) {
        body[0] = '\0';
        return 0;
    }
    const std::size_t rawLen = static_cast<std::size_t>(printed);
    const char* e = exponent ? static_cast<const char*>(std::memchr(raw, 'e', rawLen)) : nullptr;
    if (e == nullptr) {  // fixed form, or inf / nan
        std::memcpy(body, raw, rawLen);
        body[rawLen] = '\0';
        return rawLen;
    }
    std::size_t n = static_cast<std::size_t>(e - raw);
    std::memcpy(body, raw, n);
    body[n++] = 'E';
    const char* p = e + 1;
    body[n++] = (*p == '-') ? '-' : '+';
    if (*p == '-' || *p == '+') ++p;
    const std::size_t digits = static_cast<std::size_t>(raw + rawLen - p);
    for (std::size_t i = digits; i < 3; ++i) body[n++] = '0';
    std::memcpy(body + n, p, digits);
    n += digits;
    body[n] = '\0';
    return n;
}

// The decimals after the point up to the last one that is not 0.
int SignificantDecimals(const char* point)
{
    int count = 0;
    for (int i = 1; point[i] >= '0' && point[i] <= '9'; ++i)
        if (point[i] != '0') count = i;
    return count;
}

}  // namespace

int CALC_PrintReal(char* out, std::size_t size, Real value, int width, int decimals, bool exponent,
                   const char* suffix)
{
    if (out == nullptr || size == 0) return 0;
    if (suffix == nullptr) suffix = "";
    const std::size_t room = size - 1;
    const Real magnitude = qkt::Abs(value);
    const char sign = qkt::SignBit(value) ? '-' : '+';
    decimals = std::clamp(decimals, 0, kMaxPrintDecimals);

    char body[kBodySize];
    std::size_t suffixLen = std::strlen(suffix);
    // The shortest body, without decimals, tells how many decimals fit; it is
    // needed only where the text could come near its room. Its longest: a
    // digit, E, a sign and four digits; or 18 digits below 1e17.
    const std::size_t shortest = exponent ? 7 : magnitude < 1e17 ? 18 : room;
    std::size_t bodyLen;
    if (1 + shortest + 1 + static_cast<std::size_t>(decimals) + suffixLen <= room) {
        bodyLen = PrintBody(body, magnitude, decimals, exponent);
    } else {
        const std::size_t minLen = PrintBody(body, magnitude, 0, exponent);
        if (1 + minLen + suffixLen > room) suffixLen = room > 1 + minLen ? room - 1 - minLen : 0;
        const std::size_t avail = room - suffixLen;  // for the sign, the body and the padding
        if (decimals > 0) {
            const std::size_t fixedPart = 1 + minLen + 1;  // sign, digits, point
            const std::size_t fit = avail > fixedPart ? avail - fixedPart : 0;
            decimals = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(decimals), fit));
        }
        bodyLen = decimals > 0 ? PrintBody(body, magnitude, decimals, exponent) : minLen;
    }
    const std::size_t avail = room - suffixLen;

    std::size_t n = 0;
    if (n < avail) out[n++] = sign;
    bodyLen = std::min(bodyLen, avail - n);
    std::memcpy(out + n, body, bodyLen);
    n += bodyLen;
    const long long field = width < 0 ? -static_cast<long long>(width) : width;
    while (static_cast<long long>(n) < field && n < avail) out[n++] = ' ';
    std::memcpy(out + n, suffix, suffixLen);
    n += suffixLen;
    out[n] = '\0';
    return static_cast<int>(n);
}

WORD CALC_NUMBEROFDECIMAL(Real number, WORD decimals)
{
    if (decimals != 0) return decimals;
    Real integral = 0;
    const Real fraction = qkt::Modf(number, &integral);
    char text[64];
    CALC_PrintReal(text, sizeof text, Real(fraction.ToDouble()), 1, 13, false, "");
    const char* point = std::strchr(text, '.');
    if (point == nullptr || point[-1] != '0') return 0;  // no fraction, or it rounds to 1
    return static_cast<WORD>(SignificantDecimals(point));
}

namespace {

// The decimals of the exponent form's mantissa up to its last digit that is
// not 0, at most kMaxExponentDecimals.
int MantissaDecimals(Real number)
{
    char text[64];
    CALC_PrintReal(text, sizeof text, number, 1, kMaxExponentDecimals, true, "");
    const char* point = std::strchr(text, '.');
    return point ? SignificantDecimals(point) : 0;
}

}  // namespace

void CALC_FormatDecimalText(char* out, Real number, WORD width, WORD decimals, WORD maxEntier,
                            const char* suffix, bool scientific)
{
    const std::size_t size = kCalcTextSize - kSeparatorRoom;
    const Real magnitude = qkt::Abs(number);
    if (scientific || (number != 0 && (magnitude > kFixedAbove || magnitude < kFixedBelow))) {
        int fieldWidth = width;
        int d = kMaxExponentDecimals;
        if (decimals <= kMaxExponentDecimals) {
            // SCI 0 shows the mantissa's own decimals.
            d = scientific && decimals == 0 ? MantissaDecimals(number)
                                            : CALC_NUMBEROFDECIMAL(number, decimals);
            fieldWidth = static_cast<int>(maxEntier) - d;
        }
        CALC_PrintReal(out, size, number, fieldWidth, d, true, suffix);
    } else {
        const int d = CALC_NUMBEROFDECIMAL(number, decimals);
        CALC_PrintReal(out, size, Real(number.ToDouble()), width, d, false, suffix);
    }
}

char* CALC_INSERTMILLIERSIGN(char* text)
{
    if (text == nullptr) return text;
    const std::size_t len = strnlen(text, kCalcTextSize - 1);
    if (std::memchr(text, ',', len) != nullptr) return text;

    const char* point = static_cast<const char*>(std::memchr(text, '.', len));
    const char* exponent = static_cast<const char*>(std::memchr(text, 'E', len));
    const std::size_t intLen = point ? static_cast<std::size_t>(point - text)
                               : exponent ? static_cast<std::size_t>(exponent - text)
                                          : len;

    char result[2 * kCalcTextSize];
    std::size_t n = 0;
    // Digits to the right of each position inside the integer part.
    std::size_t digitsRight = 0;
    for (std::size_t i = 0; i < intLen; ++i)
        if (text[i] >= '0' && text[i] <= '9') ++digitsRight;
    for (std::size_t i = 0; i < intLen; ++i) {
        if (text[i] >= '0' && text[i] <= '9') --digitsRight;
        result[n++] = text[i];
        if (text[i] > '/' && digitsRight > 0 && digitsRight % 3 == 0) result[n++] = ',';
    }
    // The tail, with a three-digit exponent cut to two: E+015 becomes E+15.
    for (std::size_t i = intLen; i < len; ++i) {
        result[n++] = text[i];
        if (text[i] == 'E' && i + 2 < len && (text[i + 1] == '+' || text[i + 1] == '-') && text[i + 2] == '0') {
            result[n++] = text[i + 1];
            i += 2;
        }
    }
    n = std::min(n, kCalcTextSize - 1);
    std::memcpy(text, result, n);
    text[n] = '\0';
    return text;
}

int CALC_CVTNUMBERTOSTRING(char* output, Real number, WORD base, const char* suffix)
{
    if (output == nullptr) return 0;
    // A base outside 2..16 would loop for ever or give no digit character.
    const Real radix = std::clamp<WORD>(base, 2, 16);
    Real v = qkt::Trunc(number);
    if (qkt::IsNan(v)) v = 0;
    if (v < 0) v += d_TwoPow64;

    int n = 0;
    if (suffix != nullptr && suffix[0] == '_') output[n++] = '_';
    // At most 64 digits: the most that a 64-bit value has in base 2.
    for (int digits = 0; digits < 64; ++digits) {
        Real r = qkt::Trunc(CALC_DOUBLEMODULO(v, radix));
        if (r < 0) r += radix;
        if (!(r < radix)) r = 0;
        const int digit = static_cast<int>(qkt::ToInt64Trunc(r));
        output[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
        v = qkt::Trunc(v / radix);
        if (!(v > 0)) break;
    }
    output[n] = '\0';
    std::reverse(output, output + n);
    return n;
}

void CALC_DISPLAYNUMBERTOSTRING(HDC hDC, Real number, WORD width, WORD decimals,
                                const char* conversion, const char* suffix, BOOL erase)
{
    // The decimal base always prints the fixed form; the conversion letters of
    // the integer bases only name the base, which dBaseShift tells already.
    (void)conversion;
    if (b_DisplayFrozen) return;
    const Real baseShift = ProfileValue.dBaseShift;
    const bool decimal = baseShift == 10;
    const bool overflow = qkt::IsNan(number) ||
                          (decimal ? (number > kDecimalAbove || number < -kDecimalLargest)
                                   : (number < d_MinInteger || number > d_MaxInteger));
    if (overflow) {
        if (b_RunMode) b_RunMode = 0;
        SendMessage(h_CALCWndDisplay, kMsgOverflow, 0, 0);
        return;
    }
    if (WaitToDraw(number, width, decimals, suffix, erase)) return;
    if (decimal) {
        // A number being typed keeps its form; SCI shows the results.
        const bool scientific = ProfileValue.wSci != 0 && !(suffix != nullptr && suffix[0] == '_');
        CALC_FormatDecimalText(sz_Display, number, width, decimals, ProfileValue.wMaxEntier, suffix, scientific);
        CALC_INSERTMILLIERSIGN(sz_Display);
    } else {
        const WORD base = baseShift >= 2 && baseShift <= 16 ? static_cast<WORD>(qkt::ToInt64Trunc(baseShift))
                          : baseShift > 16                      ? 16
                                                                   : 2;
        CALC_CVTNUMBERTOSTRING(sz_Display, number, base, suffix);
    }
    CALC_WRITENUMBER(hDC, sz_Display, erase);
}
