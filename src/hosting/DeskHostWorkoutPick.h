#pragma once

#include "training/CatalogWorkout.h"
#include "training/Workout.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One row of the host's workout picker: the library item and whether it is the draft's workout.
struct DeskHostWorkoutRow {
    CatalogWorkout item;
    bool selected = false;
};

// What the workout pick of the hosting wizard shows and does: the picker's rows and its empty
// text, the line under a chosen workout, and the length a picked workout gives the ride.
struct DeskHostWorkoutPick {
    // The hostable workouts of `library` matching `query`, in library order; a row is selected
    // when its name is `selected` (by name, so two workouts named alike are both marked).
    static std::vector<DeskHostWorkoutRow> rows(const std::vector<CatalogWorkout>& library, const std::string& query,
                                                const std::optional<std::string>& selected);
    // Shown instead of an empty list: the library has nothing yet, or nothing matches.
    static std::string emptyText(bool libraryEmpty);
    // The ride's length once `workout` is picked: its duration in minutes, rounded up, at least 1.
    static int minutes(const Workout& workout);
    // "45m · Everyone in ERG at their own FTP, kept together".
    static std::string boxLine(const Workout& workout);
    // "Pick the workout everyone rides, each in ERG at their own FTP."
    static std::string invitation();
    // The event card's line for the riders who look at the event: "45m · ERG at your FTP,
    // everyone on the same step".
    static std::string cardLine(const Workout& workout);
};

} // namespace tarvik
