#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// A workout put on a calendar day, with its own copy of the workout as ZWO text so it shows and
// rides as it was scheduled when the library changes later.
struct ScheduledWorkout {
    std::string id;        // "scheduled-" + an upper-case UUID; ids from the backend as they come
    Date date;             // the start of the day in the calendar that scheduled or pulled it
    std::string workoutID; // the library id ("user:..." and "imported:..." for the rider's own)
    std::optional<std::string> author;
    std::string content; // ZWO text

    bool operator==(const ScheduledWorkout&) const = default;

    // The ids of schedules of the rider's own workouts that no longer exist; none without a set.
    static std::set<std::string> deleted(const std::vector<ScheduledWorkout>& scheduled,
                                         const std::optional<std::set<std::string>>& ownWorkoutIDs);

    // {"id", "date" (seconds since 2001), "workoutID", "author" (left out when absent), "content"}.
    Json toJson() const;
    static ScheduledWorkout fromJson(const Json& j);
};

} // namespace tarvik
