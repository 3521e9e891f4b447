// Every function correctly rounded: against references computed at 400 bits
// (make_function_references.py), random and hard arguments (huge radians,
// results near the poles, subnormal and overflowing results), and the
// faults the calculator reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "number/real_functions.h"

namespace {

using qkt::Real;
using qkt::RealFault;
using qkt::RealResult;

// One row of the table: the arguments x and y and the expected result r, each as a
// sign-and-exponent word (se) and a 64-bit significand (m). Bits keep the reference exact, with no
// decimal conversion in between. The rows fill the fields by position, so their order here must
// match the included table.
struct Reference {
    const char* function;
    std::uint16_t xse;
    std::uint64_t xm;
    std::uint16_t yse;
    std::uint64_t ym;
    std::uint16_t rse;
    std::uint64_t rm;
};
const Reference kReferences[] = {
#include "function_references.inc"
};

// Four digits, a colon and sixteen digits make 21 characters, well within the buffer; 1 prints as
// 3FFF:8000000000000000.
std::string Hex(Real x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", x.SignExponent(), static_cast<unsigned long long>(x.Significand()));
    return text;
}

// Looks among the one-argument functions first and ignores y for them. A name in neither map makes
// at() throw, so a mistyped or unregistered function fails the test instead of being passed over.
RealResult Apply(const std::string& f, Real x, Real y)
{
    static const std::map<std::string, RealResult (*)(Real)> one = {
        {"Ln", qkt::RealLn},       {"Log10", qkt::RealLog10}, {"Exp", qkt::RealExp},     {"Sin", qkt::RealSin},
        {"Cos", qkt::RealCos},     {"Tan", qkt::RealTan},     {"Asin", qkt::RealAsin},   {"Acos", qkt::RealAcos},
        {"Atan", qkt::RealAtan},   {"Sinh", qkt::RealSinh},   {"Cosh", qkt::RealCosh},   {"Tanh", qkt::RealTanh},
        {"Asinh", qkt::RealAsinh}, {"Acosh", qkt::RealAcosh}, {"Atanh", qkt::RealAtanh},
    };
    static const std::map<std::string, RealResult (*)(Real, Real)> two = {
        {"Pow", qkt::RealPow}, {"Atan2", qkt::RealAtan2}, {"Hypot", qkt::RealHypot}};
    if (const auto it = one.find(f); it != one.end()) return it->second(x);
    return two.at(f)(x, y);
}

TEST(RealFunctions, AreCorrectlyRounded)
{
    for (const Reference& r : kReferences) {
        const Real x = Real::FromBits(r.xse, r.xm), y = Real::FromBits(r.yse, r.ym);
        const RealResult got = Apply(r.function, x, y);
        // Comparing bits also tells 0 from -0, which compare equal as numbers.
        EXPECT_TRUE(got.value.SameBits(Real::FromBits(r.rse, r.rm)))
            << r.function << "(" << Hex(x) << ", " << Hex(y) << ") = " << Hex(got.value) << ", not "
            << Hex(Real::FromBits(r.rse, r.rm));
    }
}

TEST(RealFunctions, ReportFaultsAsTheMathLibraryDoes)
{
    const Real inf = qkt::kRealInfinity;
    // The table checks the fault and only whether the value is a NaN: here Domain rows give one,
    // Pole and Overflow rows do not. The natural logarithm of the largest real is about 11356.5,
    // so an argument of 12000 overflows Exp.
    const struct {
        RealResult result;
        RealFault fault;
        bool nan;
    } cases[] = {
        {qkt::RealLn(-1), RealFault::Domain, true},
        {qkt::RealLn(0), RealFault::Pole, false},
        {qkt::RealLog10(0), RealFault::Pole, false},
        {qkt::RealAsin(2), RealFault::Domain, true},
        {qkt::RealAcosh(Real(0.5)), RealFault::Domain, true},
        {qkt::RealAtanh(1), RealFault::Pole, false},
        {qkt::RealSqrt(-4), RealFault::Domain, true},
        {qkt::RealPow(-8, Real(1) / Real(3)), RealFault::Domain, true},
        {qkt::RealPow(0, -1), RealFault::Pole, false},
        {qkt::RealExp(12000), RealFault::Overflow, false},
        {qkt::RealSinh(-12000), RealFault::Overflow, false},
        {qkt::RealHypot(qkt::kRealMax, qkt::kRealMax), RealFault::Overflow, false},
        {qkt::RealExp(-12000), RealFault::None, false},  // underflow is no fault
        {qkt::RealExp(inf), RealFault::None, false},     // an infinity from an infinity
        {qkt::RealSqrt(16), RealFault::None, false},
        {qkt::RealSin(qkt::kRealIndefinite), RealFault::Domain, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The rows have no names; a failure prints the row's index, counted from 0.
        EXPECT_EQ(cases[i].result.fault, cases[i].fault) << i;
        EXPECT_EQ(qkt::IsNan(cases[i].result.value), cases[i].nan) << i;
    }
    EXPECT_TRUE(qkt::RealSqrt(16).value.SameBits(Real(4)));
    // e^-12000 is far below half the least subnormal, about 1.8e-4951, so it rounds to positive
    // zero.
    EXPECT_TRUE(qkt::RealExp(-12000).value.SameBits(Real(0)));
}

}  // namespace
