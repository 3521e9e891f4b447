#include "compute/conversions.h"

#include <cmath>
#include <cstdint>

#include "compute/math_hook.h"

namespace {

constexpr long double kDegreesPerRadian = 57.295779513082320876798154814105170332L;
constexpr long double kRadiansPerDegree = 0.017453292519943295769236907684886127134L;
constexpr long double kPi = 3.14159265358979323846264338327950288420L;

// An angle unit: its full and quarter turns, and its factors to and from
// radians, each the extended real nearest to the exact value.
struct Unit {
    long double full, quarter, perRadian, radians;
};
constexpr Unit kUnits[] = {
    {360.0L, 90.0L, kDegreesPerRadian, kRadiansPerDegree},
    {2 * kPi, kPi / 2, 1.0L, 1.0L},
    {400.0L, 100.0L, 63.661977236758134307553505349005744813L, 0.015707963267948966192313216916397514421L},
};
const Unit& UnitOf(WORD unit) { return kUnits[unit <= kAngleGrd ? unit : kAngleDeg]; }

// H.MMSSss as the integer MMSSssssssss of its fraction.
constexpr long double kHmsScale = 1e12L;
constexpr std::uint64_t kHmsDigits = 1000000000000ULL;
constexpr std::uint64_t kMinuteDigits = 10000000000ULL;  // MM is the digits above these
// Seconds to 1e-8: an hour and a minute in those units.
constexpr long double kSecondUnitsPerHour = 3.6e11L;
constexpr std::uint64_t kSecondUnitsHour = 360000000000ULL;
constexpr std::uint64_t kSecondUnitsMinute = 6000000000ULL;
// Below this many hours the whole value is an exact integer of the units
// (under 2^64), so the result is rounded once.
constexpr long double kExactHours = 1e7L;

// Splits |value| into whole hours and the fraction scaled to integer units,
// carried into the hours when it rounds up to a whole one.
bool SplitHours(long double value, long double scale, std::uint64_t unitsPerHour, long double* hours,
                std::uint64_t* units)
{
    const long double magnitude = std::fabs(value);
    const long double fraction = std::modf(magnitude, hours);
    if (!std::isfinite(magnitude) || fraction == 0.0L) return false;
    *units = static_cast<std::uint64_t>(std::llround(fraction * scale));
    if (*units >= unitsPerHour) {
        *hours += 1.0L;
        *units -= unitsPerHour;
    }
    return true;
}

// hours + units / unitsPerHour, with the sign of like.
long double Join(long double hours, std::uint64_t units, std::uint64_t unitsPerHour, long double like)
{
    const long double per = static_cast<long double>(unitsPerHour);
    const long double joined =
        hours < kExactHours
            ? static_cast<long double>(static_cast<std::uint64_t>(hours) * unitsPerHour + units) / per
            : hours + static_cast<long double>(units) / per;
    return std::copysign(joined, like);
}

// Removes -0: a coordinate on an axis is shown as 0.
long double Unsigned0(long double v) { return v + 0.0L; }

}  // namespace

long double CALC_ToHours(long double hms)
{
    long double hours = 0.0L;
    std::uint64_t digits = 0;
    if (!SplitHours(hms, kHmsScale, kHmsDigits, &hours, &digits)) return hms;
    const std::uint64_t seconds = (digits / kMinuteDigits) * kSecondUnitsMinute + digits % kMinuteDigits;
    return Join(hours, seconds, kSecondUnitsHour, hms);
}

long double CALC_ToHms(long double decimalHours)
{
    long double hours = 0.0L;
    std::uint64_t seconds = 0;
    if (!SplitHours(decimalHours, kSecondUnitsPerHour, kSecondUnitsHour, &hours, &seconds)) return decimalHours;
    const std::uint64_t digits = (seconds / kSecondUnitsMinute) * kMinuteDigits + seconds % kSecondUnitsMinute;
    return Join(hours, digits, kHmsDigits, decimalHours);
}

long double CALC_ToDegrees(long double radians) { return radians * kDegreesPerRadian; }

long double CALC_ToRadians(long double degrees) { return degrees * kRadiansPerDegree; }

CalcPair CALC_ToPolar(long double x, long double y, WORD unit)
{
    if (x == 0.0L && y == 0.0L) return {0.0L, 0.0L};
    const long double r = CALC_hypotl(x, y);
    const Unit& u = UnitOf(unit);
    // On an axis the angle is a whole number of quarter turns; the negative
    // x axis is half a turn, not minus half a turn.
    if (y == 0.0L) return {r, x > 0.0L ? 0.0L : 2 * u.quarter};
    if (x == 0.0L) return {r, y > 0.0L ? u.quarter : -u.quarter};
    // The scaled angle may round past half a turn: it stays in its range.
    const long double half = 2 * u.quarter;
    const long double theta = std::atan2(y, x) * u.perRadian;
    if (theta > half) return {r, half};
    if (theta <= -half) return {r, std::nextafter(-half, 0.0L)};
    return {r, theta};
}

CalcPair CALC_ToRect(long double r, long double theta, WORD unit)
{
    // The library reports an angle that is no number.
    if (unit == kAngleRad || !std::isfinite(theta))
        return {Unsigned0(r * CALC_cosl(theta * UnitOf(unit).radians)), Unsigned0(r * CALC_sinl(theta * UnitOf(unit).radians))};
    const Unit& u = UnitOf(unit);
    // Less whole turns and then whole quarter turns, the angle is exact (each
    // subtraction is of numbers within a factor 2), and so are the axes.
    const long double t = std::fmod(theta, u.full);
    const long double quarters = std::nearbyint(t / u.quarter);
    const long double rest = (t - quarters * u.quarter) * u.radians;
    const long double c = std::cos(rest), s = std::sin(rest);
    const int k = static_cast<int>(quarters) & 3;
    const long double cx[4] = {c, -s, -c, s}, sy[4] = {s, c, -s, -c};
    return {Unsigned0(r * cx[k]), Unsigned0(r * sy[k])};
}
