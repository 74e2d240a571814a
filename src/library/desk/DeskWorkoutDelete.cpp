/*
 * Deletes a workout in two steps whose order matters. The workout goes first, and an error there
 * returns at once, before its plans are touched.
 */
#include "library/desk/DeskWorkoutDelete.h"

#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/StringTable.h"

namespace tarvik {

std::optional<std::string> DeskWorkoutDelete::remove(const CatalogWorkout& item, const UserWorkoutsRepository& userWorkouts,
                                                     const ScheduledWorkoutsRepository& scheduled, Date now,
                                                     const Calendar& calendar)
{
    try {
        userWorkouts.remove(item.id);
    } catch (const Error& e) {
        // `Error` is caught ahead of `std::exception` so that its own description() reaches the
        // rider.
        return localizedText("Could not delete workout: %@", e.description());
    } catch (const std::exception& e) {
        return localizedText("Could not delete workout: %@", std::string(e.what()));
    }
    try {
        // This step has its own try block because the workout cannot be brought back by now, so
        // the caller still gets nullopt.
        scheduled.removePlans(item.id, now, calendar);
    } catch (const std::exception&) {
        FailureNote::caught("remove the deleted workout's plans");
        // The workout is gone; plans left behind are hidden by today's plans.
    }
    return std::nullopt;
}

} // namespace tarvik
