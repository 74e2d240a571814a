#pragma once

#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "integrations/PlannedWorkout.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tarvik {

// The planned workouts of a training service's answer as the app keeps them: only those dated
// within the days asked for, each event id once (the first) and only ids the app can ask a
// workout file for, at most `maxCount`; names cut and cleaned as ride names are, training stress
// and length held in the range a workout has. An answer is outside input: whatever it holds,
// the calendar and Today get a list of the size a month of training can have.
struct PlannedWorkoutList {
    // More than a rider plans in the weeks a calendar page shows.
    static constexpr std::size_t maxCount = 500;
    static constexpr std::size_t maxNameBytes = 200;
    static constexpr double maxTSS = 9999;
    // A day: no planned session is longer.
    static constexpr double maxDuration = 24 * 3600;

    // The workouts of `read` on the days from that of `oldest` to that of `newest`, in the
    // answer's order; `usableID` says which ids the app can fetch a file for.
    static std::vector<PlannedWorkout> kept(const std::vector<PlannedWorkout>& read, Date oldest, Date newest,
                                            const Calendar& calendar,
                                            const std::function<bool(const std::string&)>& usableID);
    // One workout's values as shown: a name that shows (else "Workout"), one line of at most
    // maxNameBytes; a training stress within 0...maxTSS and a length within 1 s...maxDuration,
    // else not known.
    static PlannedWorkout cleaned(PlannedWorkout workout);
};

} // namespace tarvik
