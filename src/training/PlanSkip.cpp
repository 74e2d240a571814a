/*
 * Stores plan jumps as JSON and converts plan time to ridden time.
 */
#include "training/PlanSkip.h"

#include "foundation/Json.h"

namespace tarvik {

Json PlanSkip::toJson() const
{
    Json j = Json::object();
    json::put(j, "ridden", ridden);
    json::put(j, "seconds", seconds);
    return j;
}

PlanSkip PlanSkip::fromJson(const Json& j)
{
    return {json::get<double>(j, "ridden"), json::get<double>(j, "seconds")};
}

double riddenAt(double planTime, const std::vector<PlanSkip>& skips)
{
    double skipped = 0.0;
    for (const PlanSkip& skip : skips) {
        // `ridden` excludes earlier jumps, so adding them gives the plan time: after {100, 500}, a
        // skip at 300 starts at 800. The early exit relies on the skips being in order.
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
