#pragma once

#include "ride/recording/RideSummary.h"
#include "integrations/PlannedWorkout.h"

#include <optional>
#include <string>

namespace tarvik {

// One item of a calendar day: a ride (with the plan it fulfilled), a plan still ahead, or a plan
// of a past day that no ride fulfilled.
struct RideCalendarEntry {
    enum class Kind { ridden, planned, missed };

    Kind kind = Kind::planned;
    std::optional<RideSummary> ride; // ridden only
    std::optional<PlannedWorkout> plan;

    static RideCalendarEntry ridden(RideSummary ride, std::optional<PlannedWorkout> plan)
    {
        return {Kind::ridden, std::move(ride), std::move(plan)};
    }
    static RideCalendarEntry planned(PlannedWorkout plan) { return {Kind::planned, std::nullopt, std::move(plan)}; }
    static RideCalendarEntry missed(PlannedWorkout plan) { return {Kind::missed, std::nullopt, std::move(plan)}; }

    // "ride-" + the ride's id, or "plan-" + the plan's id.
    std::string id() const { return kind == Kind::ridden ? "ride-" + ride->id : "plan-" + plan->id; }

    bool operator==(const RideCalendarEntry&) const = default;
};

// What a week (or any list of entries) did against what it planned.
struct RideCalendarWeekTotals {
    double doneTSS = 0;
    double doneDuration = 0;
    double plannedTSS = 0;
    double plannedDuration = 0;

    bool operator==(const RideCalendarWeekTotals&) const = default;
};

} // namespace tarvik
