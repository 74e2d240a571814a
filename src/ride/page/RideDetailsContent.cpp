/*
 * Looks up a reading per field in the order given, dropping fields without one unless editing,
 * when they stay with an empty reading so they can still be shown.
 */
#include "ride/page/RideDetailsContent.h"

namespace tarvik {

std::vector<RideDetailsContent::Number> RideDetailsContent::readings(const DeskRideContext& ctx,
                                                                     const std::vector<RideField>& fields, bool editing)
{
    std::vector<Number> out;
    for (RideField f : fields) {
        auto reading = RideFields::reading(f, ctx.ride, ctx.analysis);
        if (reading || editing)
            out.push_back({f, std::move(reading)});
    }
    return out;
}

} // namespace tarvik
