// The functions and conversions against high-precision references: the
// functions correctly rounded, the conversions (a few operations each)
// within two units in the last place of the extended real. The references and how
// they were made: tests/compute/reference/make_accuracy.py.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "compute/conversions.h"
#include "compute/math_hook.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace {

using Function = std::function<Real(Real, Real)>;

const std::map<std::string, Function>& Functions()
{
    static const std::map<std::string, Function> functions = {
        {"sinh", [](Real x, Real) { return CALC_sinhl(x); }},
        {"cosh", [](Real x, Real) { return CALC_coshl(x); }},
        {"tanh", [](Real x, Real) { return CALC_tanhl(x); }},
        {"asinh", [](Real x, Real) { return CALC_asinhl(x); }},
        {"acosh", [](Real x, Real) { return CALC_acoshl(x); }},
        {"atanh", [](Real x, Real) { return CALC_atanhl(x); }},
        {"degrees", [](Real x, Real) { return CALC_ToDegrees(x); }},
        {"radians", [](Real x, Real) { return CALC_ToRadians(x); }},
        {"hours", [](Real x, Real) { return CALC_ToHours(x); }},
        {"hms", [](Real x, Real) { return CALC_ToHms(x); }},
        {"polar_r", [](Real x, Real y) { return CALC_ToPolar(x, y, kAngleRad).first; }},
        {"polar_rad", [](Real x, Real y) { return CALC_ToPolar(x, y, kAngleRad).second; }},
        {"polar_deg", [](Real x, Real y) { return CALC_ToPolar(x, y, kAngleDeg).second; }},
        {"rect_x_rad", [](Real r, Real t) { return CALC_ToRect(r, t, kAngleRad).first; }},
        {"rect_y_rad", [](Real r, Real t) { return CALC_ToRect(r, t, kAngleRad).second; }},
        {"rect_x_deg", [](Real r, Real t) { return CALC_ToRect(r, t, kAngleDeg).first; }},
        {"rect_y_deg", [](Real r, Real t) { return CALC_ToRect(r, t, kAngleDeg).second; }},
    };
    return functions;
}

// A hexadecimal float as the reference file writes it, -0x1fp-3, or a decimal.
Real Parse(const std::string& text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    if (text.compare(start, 2, "0x") != 0) return qkt::RealFromDecimal(text);
    const std::size_t p = text.find('p');
    const Real m = Real(std::stoull(text.substr(start + 2, p - start - 2), nullptr, 16));
    const Real v = qkt::Ldexp(m, std::stoi(text.substr(p + 1)));
    return negative ? -v : v;
}

// The step from |r| to the next real up.
Real Ulp(Real r)
{
    const Real a = qkt::Abs(r);
    const std::uint64_t m = a.Significand();
    const Real next = m == ~std::uint64_t{0} ? Real::FromBits(a.SignExponent() + 1, std::uint64_t{1} << 63)
                                             : Real::FromBits(a.SignExponent(), m + 1);
    return next - a;
}

// Those computed by one correctly rounded call.
bool CorrectlyRounded(const std::string& name)
{
    return name == "sinh" || name == "cosh" || name == "tanh" || name == "asinh" || name == "acosh" || name == "atanh";
}

TEST(Accuracy, WithinTwoUlpOfTheReferences)
{
    std::ifstream in(QKT_SOURCE_DIR "/tests/compute/reference/accuracy.txt");
    ASSERT_TRUE(in) << "reference file missing";
    std::map<std::string, int> cases;
    std::map<std::string, Real> worst;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        ASSERT_TRUE(w.size() == 3 || w.size() == 4) << line;
        const auto f = Functions().find(w[0]);
        ASSERT_NE(f, Functions().end()) << line;
        const Real x = Parse(w[1]);
        const Real y = w.size() == 4 ? Parse(w[2]) : 0.0_r;
        const Real reference = Parse(w.back());
        const Real got = f->second(x, y);
        const Real error = qkt::Abs(got - reference) / Ulp(reference);
        EXPECT_LE(error, CorrectlyRounded(w[0]) ? Real(0) : Real(2)) << line << " gives " << got;
        worst[w[0]] = std::max(worst[w[0]], error);
        cases[w[0]] += 1;
    }
    // Every function has its references.
    for (const auto& [name, f] : Functions()) {
        EXPECT_GT(cases[name], 0) << name;
        std::printf("%-11s worst %.2f ulp\n", name.c_str(), worst[name].ToDouble());
    }
}

// Near the negative x axis the angle, scaled to the unit, may round past half
// a turn: it stays in (-half turn, half turn], on the side of y.
TEST(Polar, TheAngleStaysInItsRangeInEveryUnit)
{
    const struct {
        WORD unit;
        Real half;
    } units[] = {{kAngleDeg, 180}, {kAngleRad, 3.14159265358979323846264338327950288_r}, {kAngleGrd, 200}};
    for (const auto& u : units) {
        const Real smallest = Real::FromBits(0, 1);  // the smallest subnormal
        for (const Real y : {1e-300_r, -1e-300_r, 1e-19_r, -1e-19_r, smallest, -smallest}) {
            for (const Real x : {-1.0_r, -1e300_r}) {
                const Real theta = CALC_ToPolar(x, y, u.unit).second;
                EXPECT_LE(theta, u.half) << u.unit << " y " << y.ToDouble();
                EXPECT_GT(theta, -u.half) << u.unit << " y " << y.ToDouble();
                EXPECT_EQ(qkt::SignBit(theta), qkt::SignBit(y)) << u.unit;
                EXPECT_LT(u.half - qkt::Abs(theta), 1e-15_r * u.half) << u.unit;
            }
        }
    }
}

}  // namespace
