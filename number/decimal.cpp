#include "number/decimal.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "number/real_mpfr.h"

namespace qkt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal exponent far beyond any Real's, so that it still overflows or
// underflows and the sums below stay in an int.
constexpr long kExponentLimit = 100000;

// 10^0 .. 10^27, each exact in 64 bits (5^27 < 2^64).
constexpr int kExactPowers = 27;
constexpr auto kPowersOfTen = [] {
    std::array<Real, kExactPowers + 1> p{};
    p[0] = 1;
    for (int k = 1; k <= kExactPowers; ++k) p[k] = soft::Mul(p[k - 1], Real(10));
    return p;
}();

// 5^0 .. 5^27, each below 2^63.
constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, kExactPowers + 1> p{};
    p[0] = 1;
    for (int k = 1; k <= kExactPowers; ++k) p[k] = p[k - 1] * 5;
    return p;
}();

// The digits of |x| × 10^decimals rounded to an integer (ties to even), in
// 128 bits when they hold it: |x| × 10^decimals = m × 5^decimals × 2^shift,
// the first two making fewer than 127 bits. Exact, as the MPFR way is.
bool FixedDigitsInt128(Real x, int decimals, std::string* digits)
{
    using soft::u128;
    if (decimals > kExactPowers) return false;
    const soft::Parts p = soft::Unpack(x);
    u128 n = u128{p.m} * kPowersOfFive[static_cast<std::size_t>(decimals)];
    const int shift = p.e - soft::kBias - 63 + decimals;
    if (shift > 0) {
        if (shift >= soft::LeadingZeros(n)) return false;
        n <<= shift;
    } else if (shift <= -128) {
        n = 0;  // below a half: n < 2^127
    } else if (shift < 0) {
        const int t = -shift;
        const u128 rest = n & ((u128{1} << t) - 1), half = u128{1} << (t - 1);
        n >>= t;
        if (rest > half || (rest == half && (n & 1))) ++n;
    }
    char text[40];
    char* const end = text + sizeof text;
    char* s = end;
    constexpr std::uint64_t kTen19 = 10000000000000000000ULL;
    while (n > ~std::uint64_t{0}) {
        auto chunk = static_cast<std::uint64_t>(n % kTen19);
        n /= kTen19;
        for (int i = 0; i < 19; ++i, chunk /= 10) *--s = static_cast<char>('0' + chunk % 10);
    }
    auto v = static_cast<std::uint64_t>(n);
    do {
        *--s = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    digits->assign(s, end);
    return true;
}

// MPFR's digit strings (mpfr_get_str) of |x| to n digits, and its exponent
// of the form 0.d1d2... × 10^e.
std::string MpfrDigits(mpfr_srcptr v, int n, mpfr_exp_t* e)
{
    char* s = mpfr_get_str(nullptr, e, 10, static_cast<std::size_t>(n), v, MPFR_RNDN);
    std::string digits = s[0] == '-' ? s + 1 : s;
    mpfr_free_str(s);
    return digits;
}

DecimalDigits Digits(Real x, int significant)
{
    DecimalDigits d;
    d.negative = SignBit(x);
    if (!IsFinite(x) || x.Significand() == 0) {
        d.digits.assign(1, '0');
        return d;
    }
    MPFR_DECL_INIT(v, kRealPrecision);
    RealToMpfr(v, x);
    mpfr_exp_t e = 0;
    d.digits = MpfrDigits(v, significant, &e);
    d.exponent = static_cast<int>(e - 1);
    return d;
}

}  // namespace

std::size_t ReadDecimal(std::string_view text, Real* value)
{
    // Up to 19 digits alone, the usual typed number: an exact integer.
    std::uint64_t whole = 0;
    std::size_t i = 0;
    for (; i < text.size() && i < 19 && IsDigit(text[i]); ++i) whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (i > 0 && i == text.size()) {
        *value = Real(whole);
        return i;
    }
    i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // The significant digits: the first 19 as an integer, all of them as
    // text only when they are more.
    std::string digits;
    std::uint64_t head = 0;
    long significant = 0;
    const auto digit = [&](char c) {
        if (significant == 0 && c == '0') return;
        if (significant < 19) head = head * 10 + static_cast<std::uint64_t>(c - '0');
        if (significant == 19) digits = std::to_string(head);
        if (significant >= 19) digits += c;
        ++significant;
    };
    long pointShift = 0;  // digits after the point
    bool any = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        any = true;
        digit(text[i]);
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            any = true;
            digit(text[i]);
            if (pointShift < kExponentLimit) ++pointShift;
        }
    }
    if (!any) return 0;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negativeExponent = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            for (; j < text.size() && IsDigit(text[j]); ++j)
                if (exponent < kExponentLimit) exponent = exponent * 10 + (text[j] - '0');
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }
    if (significant == 0) {
        *value = negative ? -Real(0) : Real(0);
        return i;
    }
    // Up to 19 digits scaled by at most 10^27: both are exact, so one
    // rounded operation gives the nearest real (what typing a number takes).
    const long scale = exponent - pointShift;
    if (significant <= 19 && scale >= -kExactPowers && scale <= kExactPowers) {
        const Real d = Real(head);
        const Real r = scale < 0 ? d / kPowersOfTen[-scale] : scale > 0 ? d * kPowersOfTen[scale] : d;
        *value = negative ? -r : r;
        return i;
    }
    // The digits as an integer, the point moved into the exponent: no
    // decimal point for MPFR to take from the locale.
    if (significant <= 19) digits = std::to_string(head);
    digits += 'e';
    digits += std::to_string(scale);
    RealRange range;
    MPFR_DECL_INIT(v, kRealPrecision);
    const int ternary = mpfr_strtofr(v, digits.c_str(), nullptr, 10, MPFR_RNDN);
    const Real r = RealFromMpfr(v, ternary);
    *value = negative ? -r : r;
    return i;
}

Real RealFromDecimal(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    Real r;
    return ReadDecimal(text, &r) == text.size() && !text.empty() ? r : Real(0);
}

DecimalDigits DecimalSignificant(Real x, int significant) { return Digits(x, significant < 1 ? 1 : significant); }

DecimalDigits DecimalShortest(Real x)
{
    DecimalDigits d;
    for (int n = 1; n <= 21; ++n) {
        d = Digits(x, n);
        std::string text = d.digits + "e" + std::to_string(d.exponent - n + 1);
        Real back;
        ReadDecimal(text, &back);
        if (back.SameBits(Abs(x))) break;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string DecimalFixed(Real x, int decimals)
{
    if (decimals < 0) decimals = 0;
    std::string digits = "0";
    if (IsFinite(x) && x.Significand() != 0 && !FixedDigitsInt128(x, decimals, &digits)) {
        // |x| × 10^decimals exactly: 64 bits and those of 5^decimals.
        const auto bits = static_cast<mpfr_prec_t>(kRealPrecision + 8 + std::ceil(decimals * 2.33));
        mpfr_t v, power;
        mpfr_inits2(bits, v, power, static_cast<mpfr_ptr>(nullptr));
        RealToMpfr(v, Abs(x));
        mpfr_ui_pow_ui(power, 10, static_cast<unsigned long>(decimals), MPFR_RNDN);
        mpfr_mul(v, v, power, MPFR_RNDN);
        mpfr_rint(v, v, MPFR_RNDN);
        mpz_t whole;
        mpz_init(whole);
        mpfr_get_z(whole, v, MPFR_RNDN);
        digits.resize(mpz_sizeinbase(whole, 10) + 2);
        mpz_get_str(digits.data(), 10, whole);
        digits.resize(std::strlen(digits.c_str()));
        mpz_clear(whole);
        mpfr_clears(v, power, static_cast<mpfr_ptr>(nullptr));
    }
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    return digits;
}

namespace {

// Digits without trailing zeros in the fixed or the exponent form of %g.
std::string Layout(const DecimalDigits& d, bool fixed)
{
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (fixed) {
        if (d.exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out += d.digits;
        } else if (d.exponent + 1 >= n) {
            out += d.digits;
            out.append(static_cast<std::size_t>(d.exponent + 1 - n), '0');
        } else {
            out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1));
            out += '.';
            out += d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
        }
        return out;
    }
    out += d.digits[0];
    if (n > 1) {
        out += '.';
        out += d.digits.substr(1);
    }
    const int e = d.exponent;
    out += e < 0 ? "e-" : "e+";
    const std::string magnitude = std::to_string(e < 0 ? -e : e);
    if (magnitude.size() < 2) out += '0';
    out += magnitude;
    return out;
}

const char* Special(Real x)
{
    if (IsNan(x)) return SignBit(x) ? "-nan" : "nan";
    if (IsInf(x)) return SignBit(x) ? "-inf" : "inf";
    return nullptr;
}

}  // namespace

std::string FormatShortest(Real x)
{
    if (const char* s = Special(x)) return s;
    const DecimalDigits d = DecimalShortest(x);
    return Layout(d, d.exponent >= -4 && d.exponent < 17);
}

std::string FormatGeneral(Real x, int significant)
{
    if (const char* s = Special(x)) return s;
    if (significant < 1) significant = 1;
    DecimalDigits d = Digits(x, significant);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return Layout(d, d.exponent >= -4 && d.exponent < significant);
}

}  // namespace qkt
