#include "foundation/Scheduler.h"

#include "foundation/Error.h"

#include <cmath>

namespace tarvik {

ScheduledWork Scheduler::after(double seconds, std::function<void()> work)
{
    return schedule(seconds > 0 ? seconds : 0.0, 0.0, std::move(work));
}

ScheduledWork Scheduler::every(double seconds, std::function<void()> work, bool firesNow)
{
    // A zero interval would run the work without end at a single instant.
    if (!(seconds > 0) || !std::isfinite(seconds))
        throw MessageError("Repeated work needs a positive interval.");
    return schedule(firesNow ? 0.0 : seconds, seconds, std::move(work));
}

} // namespace tarvik
