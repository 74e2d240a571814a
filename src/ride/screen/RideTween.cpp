#include "ride/screen/RideTween.h"

#include <cmath>

namespace tarvik {

double RideTween::value(double t) const
{
    double p = (t - start) / seconds;
    if (!(p > 0))
        p = 0; // before the start, or not a number
    if (p > 1)
        p = 1;
    return from + (to - from) * p;
}

} // namespace tarvik
