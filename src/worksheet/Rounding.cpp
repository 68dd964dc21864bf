#include "worksheet/Rounding.h"

#include <cmath>
#include <limits>

int roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    if (value <= low)
        return std::numeric_limits<int>::min();
    if (value >= high)
        return std::numeric_limits<int>::max();

    // Within the 32-bit range the fraction value - floor(value) is exact.
    const double below = std::floor(value);
    const double fraction = value - below;
    double nearest = below;
    if (fraction > 0.5)
        nearest = below + 1.0;
    else if (fraction == 0.5)
        nearest = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    return static_cast<int>(nearest);
}
