/*
 * Declares the asynchronous calls made in the name of one installation; a caller passes the owner
 * id each time, as the interface keeps no identity.
 */
#pragma once

#include "library/RemoteWorkoutLikeState.h"
#include "training/Workout.h"
#include "training/WorkoutVisibility.h"

#include <qcoro/qcorotask.h>

#include <set>
#include <string>

namespace tarvik {

// Writes to the shared workout library, each signed by this installation's id (`ownerID`).
class RemoteLibraryWriting {
public:
    virtual ~RemoteLibraryWriting() = default;
    // Changes nothing, but sits with the writes because its answer belongs to an owner.
    virtual QCoro::Task<std::set<std::string>> likedWorkoutIDs(std::string ownerID) = 0;
    virtual QCoro::Task<RemoteWorkoutLikeState> setLike(std::string workoutID, bool liked, std::string ownerID) = 0;
    // Gives the new workout's id, the one to pass to update().
    virtual QCoro::Task<std::string> publish(Workout workout, WorkoutVisibility visibility, std::string ownerID) = 0;
    virtual QCoro::Task<> update(std::string workoutID, Workout workout, WorkoutVisibility visibility,
                                 std::string ownerID) = 0;
    virtual QCoro::Task<> reportStart(std::string workoutID, std::string ownerID) = 0;
};

} // namespace tarvik
