/*
 * Merges the music updates asked for in one scheduler turn into one.
 */
#include "ride/controller/desktop/RideAudioBookkeeping.h"

#include "foundation/Scheduler.h"

namespace tarvik {

RideAudioBookkeeping::RideAudioBookkeeping(Scheduler& scheduler) : scheduler(scheduler) {}

void RideAudioBookkeeping::scheduleUpdate(std::function<void()> work)
{
    if (updateScheduled)
        return;
    updateScheduled = true;
    scheduler.post([this, guard = std::weak_ptr<bool>(alive), work = std::move(work)] {
        if (guard.expired())
            return;
        // Cleared before the work runs, so a change made by the work can queue another update.
        updateScheduled = false;
        work();
    });
}

} // namespace tarvik
