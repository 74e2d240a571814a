#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// One ride from before the Strava connection that could still be sent there; `id` is the
// backend's and goes back in the rider's choice.
struct StravaEarlierRide {
    std::string id;
    std::optional<std::string> name;
    std::optional<Date> startedAt; // a text that is no internet date reads as none
    std::optional<std::int64_t> movingTimeS;

    bool operator==(const StravaEarlierRide&) const = default;
    // Fails without "id"; other keys are ignored.
    static StravaEarlierRide fromJson(const Json& j);

    // The name, or "Ride" when it has none.
    std::string title() const;
    // The start (abbreviated date, short time) and the moving time, the known ones joined by
    // " · "; empty when neither is known.
    std::string detail() const;
};

} // namespace tarvik
