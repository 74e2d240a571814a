#pragma once

#include "foundation/Date.h"
#include "integrations/PlannedWorkout.h"

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

namespace tarvik {

// The Intervals.icu service the library's planned workouts read: the local flags, the planned
// workouts of a window of days and the ZWO text of one event's workout. Its one live
// implementation reaches Intervals.icu through the account backend.
class IntervalsIcuProviding {
public:
    virtual ~IntervalsIcuProviding() = default;

    // The local connection flag and the show-workouts flag; throw when the preferences cannot be
    // read.
    virtual bool isConnected() = 0;
    virtual bool showWorkouts() = 0;
    // The planned workouts of the days from `oldest` to `newest`.
    virtual QCoro::Task<std::vector<PlannedWorkout>> plannedWorkouts(Date oldest, Date newest) = 0;
    virtual QCoro::Task<std::string> workoutZWO(std::string eventID) = 0;
};

} // namespace tarvik
