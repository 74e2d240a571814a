#pragma once

#include "foundation/Clock.h"
#include "foundation/ScheduledWork.h"

#include <functional>

namespace tarvik {

// Delayed and repeated work on the scheduler's own (owner) thread, and the time it runs by.
// LiveScheduler (Qt timers) in the app, ManualScheduler (virtual time) in tests.
//
// Everything but post() is for the owner thread only. Work never runs inside the call that
// schedules it, only at a later turn of the scheduler. A scheduler must outlive every piece of
// work and every sleep that uses it; the app environment holds one for the life of the app.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Runs `work` once, `seconds` from now (zero, negative or NaN: at the next turn).
    [[nodiscard]] ScheduledWork after(double seconds, std::function<void()> work);

    // Runs `work` every `seconds` (which must be positive and finite; MessageError otherwise),
    // the first time one interval from now, or at the next turn when `firesNow`.
    [[nodiscard]] ScheduledWork every(double seconds, std::function<void()> work, bool firesNow = false);

    // Runs `work` once on the owner thread at its next turn. The one member that is safe from
    // any thread; it is how other threads hand results back.
    virtual void post(std::function<void()> work) = 0;

    virtual const Clock& clock() const = 0;
    Date now() const { return clock().now(); }
    double continuousSeconds() const { return clock().continuousSeconds(); }

protected:
    // `delay` >= 0; `interval` > 0 for repeated work, 0 for work that runs once.
    virtual ScheduledWork schedule(double delay, double interval, std::function<void()> work) = 0;
};

} // namespace tarvik
