#include "training/PowerTarget.h"

#include <cmath>

namespace tarvik::PowerTarget {

int watts(double fraction, int ftp)
{
    const double rounded = std::round(fraction * static_cast<double>(ftp));
    // The negated form also refuses NaN.
    if (!(rounded >= 0.0 && rounded <= 100000.0))
        return 0;
    return static_cast<int>(rounded);
}

} // namespace tarvik::PowerTarget
