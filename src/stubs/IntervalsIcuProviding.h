#pragma once

#include "foundation/Date.h"
#include "foundation/Error.h"
#include "stubs/PlannedWorkout.h"

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

namespace tarvik {

// The least of the Intervals.icu service the library's planned workouts need: the local flags,
// the planned workouts of a window of days and the ZWO text of one event's workout. Replaced by
// the integrations' service (its one implementation reaches Intervals.icu through the account
// backend); until then no rider environment has one, so no planned workouts are shown.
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

// The service's failure while it is not connected.
class IntervalsNotConnectedError : public Error {
public:
    std::string description() const override { return "Not connected to Intervals.icu."; }
};

} // namespace tarvik
