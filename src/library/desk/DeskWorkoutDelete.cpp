#include "library/desk/DeskWorkoutDelete.h"

#include "foundation/Error.h"
#include "foundation/StringTable.h"

namespace tarvik {

bool DeskWorkoutDelete::deletable(const CatalogWorkout& item)
{
    return item.id.starts_with("user:") || item.id.starts_with("imported:");
}

std::optional<std::string> DeskWorkoutDelete::remove(const CatalogWorkout& item, const UserWorkoutsRepository& userWorkouts,
                                                     const ScheduledWorkoutsRepository& scheduled, Date now,
                                                     const Calendar& calendar, const LocalImportedWorkoutsRepository* imported)
{
    try {
        if (item.id.starts_with("imported:")) {
            if (!imported)
                return localizedText("Could not delete workout: %@", localizedText("Your saved imported workouts could not be read."));
            imported->remove(item.id);
        } else {
            userWorkouts.remove(item.id);
        }
    } catch (const Error& e) {
        return localizedText("Could not delete workout: %@", e.description());
    } catch (const std::exception& e) {
        return localizedText("Could not delete workout: %@", std::string(e.what()));
    }
    try {
        scheduled.removePlans(item.id, now, calendar);
    } catch (const std::exception&) {
        // The workout is gone; plans left behind are hidden by today's plans.
    }
    return std::nullopt;
}

} // namespace tarvik
