#pragma once

#include "foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// The account's Strava backfill as the backend reports it: earlier rides that could still be
// sent, rides handed over that wait their turn at Strava, and whether the rider was asked.
struct StravaEarlierRides {
    std::int64_t available = 0;
    std::int64_t waiting = 0;
    bool prompted = false;

    bool operator==(const StravaEarlierRides&) const = default;
    // All three keys are required.
    static StravaEarlierRides fromJson(const Json& j);

    std::string note() const;
    // None while nothing waits.
    std::optional<std::string> waitingTitle() const;
    std::string uploadTitle() const;
};

} // namespace tarvik
