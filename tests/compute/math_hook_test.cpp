// The wrappers of the long-double library: a domain error, a pole and an
// overflow set i_errno through the hook; underflow and ordinary values do not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "compute/math_hook.h"
#include "frame/calc_globals.h"
#include "number/decimal.h"

using namespace qkt::literals;

namespace {

// Runs the math wrappers on chosen arguments and looks at the i_errno flag they leave behind. The
// table holds each call as a function, so that it runs inside the test, between clearing the flag
// and reading it. The flag is global and stays set until cleared, so the tests also reset it at
// the end. Returned values are checked in the direct tests, which also hand the hook an error
// record of their own.
struct Call {
    const char* name;
    std::function<Real()> fn;
    bool error;
};

class MathHook : public ::testing::TestWithParam<Call> {};

TEST_P(MathHook, ReportsErrorsOnly)
{
    const Call& c = GetParam();
    i_errno = 0;
    c.fn();
    EXPECT_EQ(i_errno, c.error ? 1 : 0) << c.name;
    i_errno = 0;
}

const Real kInf = qkt::kRealInfinity;

// The bounds are those of the 80-bit format, about 1.2e4932, so 10^4000 is an ordinary value and
// 10^5000 overflows. The double nearest to pi/2 lies slightly below it, so its tangent is large
// but finite. A negative zero is a pole for the logarithm but a valid argument for the square
// root.
INSTANTIATE_TEST_SUITE_P(
    Calls, MathHook,
    ::testing::Values(
        Call{"powl(-8, 0.5) domain", [] { return CALC_powl(-8, 0.5_r); }, true},
        Call{"powl(0, -1) pole", [] { return CALC_powl(0, -1); }, true},
        Call{"powl(10, 5000) overflow", [] { return CALC_powl(10, 5000); }, true},
        Call{"powl(2, -5000) underflow", [] { return CALC_powl(2, -5000); }, false},
        Call{"powl(2, -16440) to zero", [] { return CALC_powl(2, -16500); }, false},
        Call{"powl(-2, 3)", [] { return CALC_powl(-2, 3); }, false},
        Call{"powl(0, 0)", [] { return CALC_powl(0, 0); }, false},
        Call{"powl(10, 4000)", [] { return CALC_powl(10, 4000); }, false},
        Call{"sinl(inf) domain", [] { return CALC_sinl(kInf); }, true},
        Call{"sinl(1e30)", [] { return CALC_sinl(1e30_r); }, false},
        Call{"cosl(1)", [] { return CALC_cosl(1); }, false},
        Call{"tanl(1.5707963267948966)", [] { return CALC_tanl(1.5707963267948966_r); }, false},
        Call{"asinl(2) domain", [] { return CALC_asinl(2); }, true},
        Call{"acosl(-1.5) domain", [] { return CALC_acosl(-1.5_r); }, true},
        Call{"asinl(1)", [] { return CALC_asinl(1); }, false},
        Call{"atanl(1e4000)", [] { return CALC_atanl(1e4000_r); }, false},
        Call{"log10l(0) pole", [] { return CALC_log10l(0); }, true},
        Call{"log10l(-1) domain", [] { return CALC_log10l(-1); }, true},
        Call{"logl(-0) pole", [] { return CALC_logl(-0.0_r); }, true},
        Call{"logl(1e-4940)", [] { return CALC_logl(1e-4940_r); }, false},
        Call{"sqrtl(-4) domain", [] { return CALC_sqrtl(-4); }, true},
        Call{"sqrtl(-0)", [] { return CALC_sqrtl(-0.0_r); }, false},
        Call{"expl(12000) overflow", [] { return CALC_expl(12000); }, true},
        Call{"expl(-12000) underflow", [] { return CALC_expl(-12000); }, false}));

TEST(MathHookDirect, SetsTheFlagAndHandlesTheError)
{
    i_errno = 0;
    qkt::MathError e{qkt::MathError::Domain, "sqrtl", -1, 0, 0};
    // As with the classic matherr, a non-zero return says that the error has been handled.
    EXPECT_EQ(qkt::_matherrl(&e), 1);
    EXPECT_EQ(i_errno, 1);
    i_errno = 0;
}

TEST(MathHookDirect, WrappersReturnTheLibraryValue)
{
    EXPECT_EQ(CALC_sqrtl(16), 4.0_r);
    EXPECT_EQ(CALC_powl(2, 10), 1024.0_r);
    // The hook only sets the flag; the caller still receives the library's own NaN or infinity.
    EXPECT_TRUE(qkt::IsNan(CALC_sqrtl(-1)));
    EXPECT_EQ(CALC_logl(0), -kInf);
    i_errno = 0;
}

}  // namespace
