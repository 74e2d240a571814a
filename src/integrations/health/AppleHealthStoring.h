#pragma once

#include <qcoro/qcorotask.h>

namespace tarvik {

struct AppleHealthWorkout;

// A health store that takes finished rides as workouts. This desktop has no system health store
// and so no implementation: the app constructs no writer over it.
class AppleHealthStoring {
public:
    virtual ~AppleHealthStoring() = default;
    // Whether a store exists on this machine at all.
    virtual bool isAvailable() const = 0;
    // Whether workouts may be saved now; read again after every request and before every pass.
    virtual bool hasAccess() const = 0;
    // Asks the rider; `hasAccess` then tells the outcome. Throws when asking failed.
    virtual QCoro::Task<> requestAccess() = 0;
    // Saves the workout with its pauses and samples; throws AppleHealthError (unavailableNow,
    // notSaved) or any other failure.
    virtual QCoro::Task<> save(AppleHealthWorkout workout) = 0;
};

} // namespace tarvik
