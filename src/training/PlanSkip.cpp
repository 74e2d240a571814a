#include "training/PlanSkip.h"

namespace tarvik {

double riddenAt(double planTime, const std::vector<PlanSkip>& skips)
{
    double skipped = 0.0;
    for (const PlanSkip& skip : skips) {
        const double planAtSkip = skip.ridden + skipped;
        if (planTime <= planAtSkip)
            break;
        if (planTime < planAtSkip + skip.seconds)
            return skip.ridden;
        skipped += skip.seconds;
    }
    return planTime - skipped;
}

} // namespace tarvik
