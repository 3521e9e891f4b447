// The new functions against high-precision references: every result within
// two units in the last place of the extended real. The references and how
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

namespace {

using Function = std::function<long double(long double, long double)>;

const std::map<std::string, Function>& Functions()
{
    static const std::map<std::string, Function> functions = {
        {"sinh", [](long double x, long double) { return CALC_sinhl(x); }},
        {"cosh", [](long double x, long double) { return CALC_coshl(x); }},
        {"tanh", [](long double x, long double) { return CALC_tanhl(x); }},
        {"asinh", [](long double x, long double) { return CALC_asinhl(x); }},
        {"acosh", [](long double x, long double) { return CALC_acoshl(x); }},
        {"atanh", [](long double x, long double) { return CALC_atanhl(x); }},
        {"degrees", [](long double x, long double) { return CALC_ToDegrees(x); }},
        {"radians", [](long double x, long double) { return CALC_ToRadians(x); }},
        {"hours", [](long double x, long double) { return CALC_ToHours(x); }},
        {"hms", [](long double x, long double) { return CALC_ToHms(x); }},
        {"polar_r", [](long double x, long double y) { return CALC_ToPolar(x, y, kAngleRad).first; }},
        {"polar_rad", [](long double x, long double y) { return CALC_ToPolar(x, y, kAngleRad).second; }},
        {"polar_deg", [](long double x, long double y) { return CALC_ToPolar(x, y, kAngleDeg).second; }},
        {"rect_x_rad", [](long double r, long double t) { return CALC_ToRect(r, t, kAngleRad).first; }},
        {"rect_y_rad", [](long double r, long double t) { return CALC_ToRect(r, t, kAngleRad).second; }},
        {"rect_x_deg", [](long double r, long double t) { return CALC_ToRect(r, t, kAngleDeg).first; }},
        {"rect_y_deg", [](long double r, long double t) { return CALC_ToRect(r, t, kAngleDeg).second; }},
    };
    return functions;
}

long double Parse(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

TEST(Accuracy, WithinTwoUlpOfTheReferences)
{
    std::ifstream in(QKT_SOURCE_DIR "/tests/compute/reference/accuracy.txt");
    ASSERT_TRUE(in) << "reference file missing";
    std::map<std::string, int> cases;
    std::map<std::string, long double> worst;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        ASSERT_TRUE(w.size() == 3 || w.size() == 4) << line;
        const auto f = Functions().find(w[0]);
        ASSERT_NE(f, Functions().end()) << line;
        const long double x = Parse(w[1]);
        const long double y = w.size() == 4 ? Parse(w[2]) : 0.0L;
        const long double reference = Parse(w.back());
        const long double got = f->second(x, y);
        const long double ulp = std::nextafter(std::fabs(reference), HUGE_VALL) - std::fabs(reference);
        const long double error = std::fabs(got - reference) / ulp;
        EXPECT_LE(error, 2.0L) << line << " gives " << static_cast<double>(got);
        worst[w[0]] = std::max(worst[w[0]], error);
        cases[w[0]] += 1;
    }
    // Every function has its references.
    for (const auto& [name, f] : Functions()) {
        EXPECT_GT(cases[name], 0) << name;
        std::printf("%-11s worst %.2f ulp\n", name.c_str(), static_cast<double>(worst[name]));
    }
}

// Near the negative x axis the angle, scaled to the unit, may round past half
// a turn: it stays in (-half turn, half turn], on the side of y.
TEST(Polar, TheAngleStaysInItsRangeInEveryUnit)
{
    const struct {
        WORD unit;
        long double half;
    } units[] = {{kAngleDeg, 180.0L}, {kAngleRad, 3.14159265358979323846264338327950288L}, {kAngleGrd, 200.0L}};
    for (const auto& u : units) {
        for (const long double y : {1e-300L, -1e-300L, 1e-19L, -1e-19L, 0x1p-16445L, -0x1p-16445L}) {
            for (const long double x : {-1.0L, -1e300L}) {
                const long double theta = CALC_ToPolar(x, y, u.unit).second;
                EXPECT_LE(theta, u.half) << u.unit << " y " << static_cast<double>(y);
                EXPECT_GT(theta, -u.half) << u.unit << " y " << static_cast<double>(y);
                EXPECT_EQ(std::signbit(theta), std::signbit(y)) << u.unit;
                EXPECT_LT(u.half - std::fabs(theta), 1e-15L * u.half) << u.unit;
            }
        }
    }
}

}  // namespace
