// The display text of a number: decimal fixed and exponent forms with the
// separators, and the digit strings of the integer bases. The digits are the
// number's own, correctly rounded to what the 13 cells show, never cut; our
// own printing over the exact decimal digits of the number, so that no printf
// quirk or locale reaches the display.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/display.h"
#include "display/display_state.h"
#include "display/number_text.h"
#include "frame/calc_globals.h"
#include "memory/integer_math.h"
#include "number/decimal.h"

using namespace dsp;

namespace {

// Room kept free for the thousands separators: a fixed-form text has at most
// 12 integer digits, so at most 3 separators; an entry from odd settings more.
constexpr std::size_t kSeparatorRoom = 4;

// More decimals than this can never fit a display text.
constexpr int kMaxPrintDecimals = 600;
constexpr std::size_t kBodySize = 1024;

// The most decimals FIX and SCI give the exponent form.
constexpr int kMaxExponentDecimals = 7;
// The most decimals ALL gives the fixed form.
constexpr int kMaxAllDecimals = 13;
// Below this the fixed form is never used: the exponent form keeps the digits.
constexpr Real kSmallestFixed = qkt::DecimalConstant(1, -12);
constexpr Real kLargestEntry = qkt::DecimalConstant(1, 12);

// The sign-less body of |value| at `decimals`, correctly rounded; exponent
// form with 'E', its sign and at least three exponent digits (the separators
// take one leading 0 off again). Returns the length, 0 when it cannot fit.
std::size_t PrintBody(char* body, Real magnitude, int decimals, bool exponent)
{
    std::string text;
    if (!qkt::IsFinite(magnitude)) {
        text = qkt::IsNan(magnitude) ? "nan" : "inf";
    } else if (exponent) {
        const qkt::DecimalDigits d = qkt::DecimalSignificant(magnitude, decimals + 1);
        const int power = magnitude == 0 ? 0 : d.exponent;
        const std::string digits = magnitude == 0 ? std::string(static_cast<std::size_t>(decimals) + 1, '0') : d.digits;
        text = digits.substr(0, 1);
        if (decimals > 0) {
            text += '.';
            text.append(digits, 1);
        }
        const std::string powerDigits = std::to_string(power < 0 ? -power : power);
        text += std::string(power < 0 ? "E-" : "E+") + std::string(powerDigits.size() < 3 ? 3 - powerDigits.size() : 0, '0') +
                powerDigits;
    } else {
        text = qkt::DecimalFixed(magnitude, decimals);
        if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    if (text.size() >= kBodySize) {
        body[0] = '\0';
        return 0;
    }
    std::memcpy(body, text.c_str(), text.size() + 1);
    return text.size();
}

// The decimals after the point up to the last one that is not 0.
int SignificantDecimals(const char* point)
{
    int count = 0;
    for (int i = 1; point[i] >= '0' && point[i] <= '9'; ++i)
        if (point[i] != '0') count = i;
    return count;
}

// A sign-less body of the display text, the cells it takes on the LCD and
// the place value of its last digit (-2 for hundredths).
struct Body {
    char text[kBodySize];
    int cells = 0;
    int lastPlace = 0;
    bool exponent = false;
};

int DigitCount(int value)
{
    int n = 1;
    for (value = std::abs(value); value >= 10; value /= 10) ++n;
    return n;
}

// Prints the body and measures it: the point takes no cell, nor the '+' of
// the exponent; the exponent shows at least two digits.
void Measure(Body& b, Real magnitude, int decimals, bool exponent)
{
    const std::size_t len = PrintBody(b.text, magnitude, decimals, exponent);
    b.exponent = exponent;
    const char* point = std::strchr(b.text, '.');
    const int pointCells = point != nullptr ? 1 : 0;
    if (!exponent) {
        b.cells = static_cast<int>(len) - pointCells;
        b.lastPlace = -decimals;
        return;
    }
    const char* e = std::strchr(b.text, 'E');
    const int power = e != nullptr ? std::atoi(e + 1) : 0;
    b.cells = (1 + decimals) + 1 + (power < 0 ? 1 : 0) + std::max(2, DigitCount(power));
    b.lastPlace = power - decimals;
}

// The fixed form with `want` decimals, or as many as fit in `room` cells;
// false when even the integer digits do not fit.
bool FitFixed(Body& b, Real magnitude, int want, int room)
{
    // Its integer digits before rounding (powers of ten are exact here).
    int k = 1;
    for (Real p = 10; k <= room && !(magnitude < p); p *= 10) ++k;
    if (k > room) return false;
    for (int d = std::min(want, room - k);; --d) {
        Measure(b, magnitude, d, false);
        if (b.cells <= room) return true;  // rounding may carry into one digit more
        if (d <= 0) return false;
    }
}

// The exponent form with `want` decimals, or as many as fit in `room` cells.
void FitExponent(Body& b, Real magnitude, int want, int room)
{
    int d = std::max(0, want);
    Measure(b, magnitude, d, true);
    while (b.cells > room && d > 0) {
        // Fewer decimals may round to a shorter exponent: measure again.
        d = std::max(0, d - (b.cells - room));
        Measure(b, magnitude, d, true);
    }
}

// Drops the trailing zeros of the decimals, and the point with them.
void DropTrailingZeros(Body& b)
{
    char* point = std::strchr(b.text, '.');
    if (point == nullptr) return;
    char* end = point + 1;
    while (*end >= '0' && *end <= '9') ++end;
    const int kept = SignificantDecimals(point);
    const int dropped = static_cast<int>(end - point - 1) - kept;
    std::memmove(kept > 0 ? point + 1 + kept : point, end, std::strlen(end) + 1);
    b.cells -= dropped;
    b.lastPlace += dropped;
}

// The body of a result. FIX n: n decimals, as many as fit, the exponent
// form when the integer digits do not fit. ALL (decimals 0): the fixed form
// while it holds the digits as finely as the exponent form, trailing zeros
// dropped. SCI n: the exponent form, SCI 0 with the mantissa's decimals.
void ResultBody(Body& b, Real magnitude, int decimals, bool scientific, int room)
{
    const bool all = decimals == 0;
    const int exponentDecimals = all ? room : std::min(decimals, kMaxExponentDecimals);
    if (!scientific && magnitude == 0) {
        FitFixed(b, magnitude, decimals, room);
        return;
    }
    if (!scientific && !all && magnitude >= kSmallestFixed && FitFixed(b, magnitude, decimals, room)) return;
    if (!scientific && all && FitFixed(b, magnitude, kMaxAllDecimals, room)) {
        DropTrailingZeros(b);
        Body e;
        FitExponent(e, magnitude, exponentDecimals, room);
        DropTrailingZeros(e);
        if (b.lastPlace <= e.lastPlace) return;
        b = e;
        return;
    }
    FitExponent(b, magnitude, exponentDecimals, room);
    if (all) DropTrailingZeros(b);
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
    const std::size_t shortest = exponent ? 7 : magnitude < qkt::DecimalConstant(1, 17) ? 18 : room;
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

void CALC_FormatDecimalText(char* out, Real number, WORD width, WORD decimals, WORD maxEntier,
                            const char* suffix, bool scientific)
{
    (void)maxEntier;  // the cells, not the entry's digits, bound what is shown
    if (suffix == nullptr) suffix = "";
    const std::size_t size = kCalcTextSize - kSeparatorRoom;
    const Real magnitude = qkt::Abs(number);
    const bool entry = suffix[0] == '_';
    if (entry && !(magnitude > kLargestEntry || (magnitude != 0 && magnitude < kSmallestFixed))) {
        // A number being typed shows the decimals typed, trailing zeros too.
        CALC_PrintReal(out, size, number, width, decimals, false, suffix);
        return;
    }
    const int suffixCells = static_cast<int>(strnlen(suffix, kCalcTextSize));
    const int room = std::max(1, kDisplayCells - 1 - suffixCells);  // the sign takes a cell
    Body b;
    ResultBody(b, magnitude, decimals, scientific && !entry, room);
    const std::size_t bodyLen = std::strlen(b.text);
    const std::size_t suffixLen = std::min<std::size_t>(std::strlen(suffix), size - 2 - bodyLen);
    out[0] = qkt::SignBit(number) ? '-' : '+';
    std::memcpy(out + 1, b.text, bodyLen);
    std::memcpy(out + 1 + bodyLen, suffix, suffixLen);
    out[1 + bodyLen + suffixLen] = '\0';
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

bool CALC_NumberOverflows(Real number)
{
    if (qkt::IsNan(number)) return true;
    if (ProfileValue.dBaseShift == 10) return number > kDecimalAbove || number < -kDecimalLargest;
    return number < d_MinInteger || number > d_MaxInteger;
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
    if (CALC_NumberOverflows(number)) {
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
