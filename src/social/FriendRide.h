#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "social/Friend.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// One ride of a friend's history with its figures, as far as the friend shares them.
struct FriendRide {
    std::string id;
    std::optional<std::string> name;
    std::optional<Date> startedAt;
    std::optional<Friend::Ride> ride;
    std::optional<double> distanceM;
    std::optional<std::int64_t> movingTimeS;
    std::optional<std::int64_t> elapsedTimeS;
    std::optional<double> elevationGainM;
    std::optional<std::int64_t> avgCadence;
    std::optional<std::int64_t> avgPower;
    std::optional<std::int64_t> npPower;
    std::optional<double> tss;
    std::optional<std::int64_t> avgHr;
    std::optional<std::int64_t> maxHr;
    std::optional<bool> timeHidden; // absent counts as not hidden

    bool operator==(const FriendRide&) const = default;
    Json toJson() const;
    // Only `id` is required. Throws JsonError for a record that does not fit.
    static FriendRide fromJson(const Json& j);
};

} // namespace tarvik
