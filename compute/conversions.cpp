#include "compute/conversions.h"

#include <cstdint>

#include "compute/math_hook.h"
#include "number/real_functions.h"

namespace {

// 180/pi, pi/180, pi, 200/pi and pi/200, each the real nearest to it.
constexpr Real kDegreesPerRadian = Real::FromBits(0x4004, 0xE52EE0D31E0FBDC3ULL);
constexpr Real kRadiansPerDegree = Real::FromBits(0x3FF9, 0x8EFA351294E9C8AEULL);
constexpr Real kPi = Real::FromBits(0x4000, 0xC90FDAA22168C235ULL);

// An angle unit: its full and quarter turns, and its factors to and from
// radians, each the extended real nearest to the exact value.
struct Unit {
    Real full, quarter, perRadian, radians;
};
constexpr Unit kUnits[] = {
    {360, 90, kDegreesPerRadian, kRadiansPerDegree},
    {2 * kPi, kPi / 2, 1, 1},
    {400, 100, Real::FromBits(0x4004, 0xFEA5DD5C5A4A6112ULL), Real::FromBits(0x3FF9, 0x80ADFC90B938CE36ULL)},
};
const Unit& UnitOf(WORD unit) { return kUnits[unit <= kAngleGrd ? unit : kAngleDeg]; }

// H.MMSSss as the integer MMSSssssssss of its fraction.
constexpr Real kHmsScale = 1000000000000;
constexpr std::uint64_t kHmsDigits = 1000000000000ULL;
constexpr std::uint64_t kMinuteDigits = 10000000000ULL;  // MM is the digits above these
// Seconds to 1e-8: an hour and a minute in those units.
constexpr Real kSecondUnitsPerHour = 360000000000;
constexpr std::uint64_t kSecondUnitsHour = 360000000000ULL;
constexpr std::uint64_t kSecondUnitsMinute = 6000000000ULL;
// Below this many hours the whole value is an exact integer of the units
// (under 2^64), so the result is rounded once.
constexpr Real kExactHours = 10000000;

// Splits |value| into whole hours and the fraction scaled to integer units,
// carried into the hours when it rounds up to a whole one.
bool SplitHours(Real value, Real scale, std::uint64_t unitsPerHour, Real* hours,
                std::uint64_t* units)
{
    const Real magnitude = qkt::Abs(value);
    const Real fraction = qkt::Modf(magnitude, hours);
    if (!qkt::IsFinite(magnitude) || fraction == 0) return false;
    *units = static_cast<std::uint64_t>(qkt::ToInt64Round(qkt::RoundHalfAway(fraction * scale)));
    if (*units >= unitsPerHour) {
        *hours += 1;
        *units -= unitsPerHour;
    }
    return true;
}

// hours + units / unitsPerHour, with the sign of like.
Real Join(Real hours, std::uint64_t units, std::uint64_t unitsPerHour, Real like)
{
    const Real per = Real(unitsPerHour);
    const Real joined =
        hours < kExactHours
            ? Real(static_cast<std::uint64_t>(qkt::ToInt64Trunc(hours)) * unitsPerHour + units) / per
            : hours + Real(units) / per;
    return qkt::CopySign(joined, like);
}

// Removes -0: a coordinate on an axis is shown as 0.
Real Unsigned0(Real v) { return v + 0; }

// The real next to x > 0 towards 0; x is no power of two.
Real JustBelow(Real x) { return Real::FromBits(x.SignExponent(), x.Significand() - 1); }

}  // namespace

Real CALC_ToHours(Real hms)
{
    Real hours = 0;
    std::uint64_t digits = 0;
    if (!SplitHours(hms, kHmsScale, kHmsDigits, &hours, &digits)) return hms;
    const std::uint64_t seconds = (digits / kMinuteDigits) * kSecondUnitsMinute + digits % kMinuteDigits;
    return Join(hours, seconds, kSecondUnitsHour, hms);
}

Real CALC_ToHms(Real decimalHours)
{
    Real hours = 0;
    std::uint64_t seconds = 0;
    if (!SplitHours(decimalHours, kSecondUnitsPerHour, kSecondUnitsHour, &hours, &seconds)) return decimalHours;
    const std::uint64_t digits = (seconds / kSecondUnitsMinute) * kMinuteDigits + seconds % kSecondUnitsMinute;
    return Join(hours, digits, kHmsDigits, decimalHours);
}

Real CALC_ToDegrees(Real radians) { return radians * kDegreesPerRadian; }

Real CALC_ToRadians(Real degrees) { return degrees * kRadiansPerDegree; }

CalcPair CALC_ToPolar(Real x, Real y, WORD unit)
{
    if (x == 0 && y == 0) return {0, 0};
    const Real r = CALC_hypotl(x, y);
    const Unit& u = UnitOf(unit);
    // On an axis the angle is a whole number of quarter turns; the negative
    // x axis is half a turn, not minus half a turn.
    if (y == 0) return {r, x > 0 ? 0 : 2 * u.quarter};
    if (x == 0) return {r, y > 0 ? u.quarter : -u.quarter};
    // The scaled angle may round past half a turn: it stays in its range.
    const Real half = 2 * u.quarter;
    const Real theta = qkt::RealAtan2(y, x).value * u.perRadian;
    if (theta > half) return {r, half};
    if (theta <= -half) return {r, -JustBelow(half)};
    return {r, theta};
}

CalcPair CALC_ToRect(Real r, Real theta, WORD unit)
{
    // The library reports an angle that is no number.
    if (unit == kAngleRad || !qkt::IsFinite(theta))
        return {Unsigned0(r * CALC_cosl(theta * UnitOf(unit).radians)), Unsigned0(r * CALC_sinl(theta * UnitOf(unit).radians))};
    const Unit& u = UnitOf(unit);
    // Less whole turns and then whole quarter turns, the angle is exact (each
    // subtraction is of numbers within a factor 2), and so are the axes.
    const Real t = qkt::Fmod(theta, u.full);
    const Real quarters = qkt::RoundEven(t / u.quarter);
    const Real rest = (t - quarters * u.quarter) * u.radians;
    const Real c = qkt::RealCos(rest).value, s = qkt::RealSin(rest).value;
    const int k = static_cast<int>(qkt::ToInt64Trunc(quarters)) & 3;
    const Real cx[4] = {c, -s, -c, s}, sy[4] = {s, c, -s, -c};
    return {Unsigned0(r * cx[k]), Unsigned0(r * sy[k])};
}
