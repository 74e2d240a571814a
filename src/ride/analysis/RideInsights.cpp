/*
 * Supplies the one shared blank set of insights, built on first use.
 */
#include "ride/analysis/RideInsights.h"

namespace tarvik {

const RideInsights& RideInsights::empty()
{
    static const RideInsights none;
    return none;
}

} // namespace tarvik
