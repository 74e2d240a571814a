#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "ride/recording/RidePlanBlock.h"
#include "ride/recording/RideSummary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One ride as the account backend keeps it, and its two readings as the app's own ride values:
// a history row (`summary`) and a ride with per-second records (`completedRide`).
struct VelmoraActivity {
    // Arrays aligned by index; an optional array may be shorter or longer than `timeS`.
    struct Streams {
        std::vector<double> timeS;
        std::optional<std::vector<std::optional<double>>> distanceM;
        std::optional<std::vector<std::optional<double>>> heartrate;
        std::optional<std::vector<std::optional<double>>> cadence;
        std::optional<std::vector<std::optional<double>>> power;
        bool operator==(const Streams&) const = default;
    };
    struct RideMetadata {
        std::optional<std::string> workoutId;
        std::optional<std::string> eventId;
        std::optional<bool> banded;
        bool operator==(const RideMetadata&) const = default;
    };
    struct Card {
        std::optional<std::vector<RidePlanBlock>> targets;
        bool operator==(const Card&) const = default;
    };

    std::string id;
    std::optional<std::string> name;
    std::optional<std::string> startedAt; // RFC 3339 text, kept as text
    std::optional<std::string> createdAt;
    std::optional<double> distanceM;
    std::optional<double> elapsedTimeS;
    std::optional<double> movingTimeS;
    std::optional<double> avgHr;
    std::optional<double> avgPower;
    std::optional<std::int64_t> ftpWatts;
    std::optional<double> tss;
    std::optional<Streams> streams;
    std::optional<std::string> clientActivityId;
    std::optional<RideMetadata> ride;
    std::optional<Card> card;

    // "startedAt", else "createdAt", read as RFC 3339 with or without fractional seconds; the
    // distant past (0001-01-01T00:00:00Z) when absent or unreadable.
    Date startTime() const;
    RideSummary summary() const;
    CompletedRide completedRide() const;

    // The backend's JSON: a missing required member or a wrong type fails (JsonError), except in
    // "card", which only loses its targets.
    static VelmoraActivity fromJson(const Json& j);

    // 0001-01-01T00:00:00Z.
    static Date distantPast();

    bool operator==(const VelmoraActivity&) const = default;
};

} // namespace tarvik
