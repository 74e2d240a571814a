/*
 * Finds schedules whose own workout is gone, and converts a schedule to and from its stored JSON
 * form.
 */
#include "account/sync/ScheduledWorkout.h"
#include "foundation/Json.h"

namespace tarvik {

std::set<std::string> ScheduledWorkout::deleted(const std::vector<ScheduledWorkout>& scheduled,
                                                const std::optional<std::set<std::string>>& ownWorkoutIDs)
{
    std::set<std::string> ids;
    // No set means the rider's workouts are not known, so nothing counts as deleted. An empty set
    // means there are none, and every "user:" or "imported:" schedule is returned.
    if (!ownWorkoutIDs)
        return ids;
    for (const auto& entry : scheduled) {
        const bool own = entry.workoutID.starts_with("user:") || entry.workoutID.starts_with("imported:");
        // Collects the schedule's id, not the workout's: two schedules of one deleted workout give
        // two ids.
        if (own && !ownWorkoutIDs->contains(entry.workoutID))
            ids.insert(entry.id);
    }
    return ids;
}

Json ScheduledWorkout::toJson() const
{
    Json j = Json::object();
    json::put(j, "id", id);
    json::put(j, "date", date);
    json::put(j, "workoutID", workoutID);
    json::put(j, "author", author);
    json::put(j, "content", content);
    return j;
}

ScheduledWorkout ScheduledWorkout::fromJson(const Json& j)
{
    // Filled by position, so the order must follow the struct's fields.
    return {json::get<std::string>(j, "id"), json::get<Date>(j, "date"), json::get<std::string>(j, "workoutID"),
            json::getOptional<std::string>(j, "author"), json::get<std::string>(j, "content")};
}

} // namespace tarvik
