/*
 * Formats a plan target for display, rounding through the same `RidePlanReadout::roundedWatts`
 * that the scrub readout uses for its rows.
 */
#include "ride/engine/RidePlanTarget.h"

#include "ride/engine/RidePlanReadout.h"

#include "foundation/TextFormat.h"

namespace tarvik {

std::string RidePlanTarget::text() const
{
    if (kind == Kind::freeRide)
        return "Free ride";
    return formatText("Target %lld W", RidePlanReadout::roundedWatts(wattsValue));
}

} // namespace tarvik
