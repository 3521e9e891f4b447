// The conversions of the calculator: hours and H.MMSS, degrees and radians,
// rectangular and polar coordinates. Pure functions at full precision (pi to
// the extended real); the library errors reach i_errno through the math hook.
#pragma once

#include "number/real.h"
#include "platform/platform.h"

// H.MMSSss to decimal hours; its digits are read to 12 decimals, so the
// seconds to 1e-8. The sign is kept.
Real CALC_ToHours(Real hms);
// Decimal hours to H.MMSSss, the seconds rounded to 1e-8. The sign is kept.
Real CALC_ToHms(Real hours);
Real CALC_ToDegrees(Real radians);
Real CALC_ToRadians(Real degrees);

// Angle units as wBaseAngle numbers them.
constexpr WORD kAngleDeg = 0;
constexpr WORD kAngleRad = 1;
constexpr WORD kAngleGrd = 2;

struct CalcPair {
    Real first, second;
};
// (x, y) to (r, theta), theta in the unit, in (-half turn, half turn]; (0, 0)
// gives (0, 0).
CalcPair CALC_ToPolar(Real x, Real y, WORD unit);
// (r, theta), theta in the unit, to (x, y). In degrees and grads the axes are
// exact: 90 degrees has a cosine of 0.
CalcPair CALC_ToRect(Real r, Real theta, WORD unit);
