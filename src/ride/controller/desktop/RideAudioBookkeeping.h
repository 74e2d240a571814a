#pragma once

#include <functional>
#include <memory>
#include <set>

namespace tarvik {

class Scheduler;

// What the ride audio shares across every rider's side effects: who is riding now, which music
// track comes next, and whether a music update is already on its way. Main thread only.
class RideAudioBookkeeping {
public:
    // `scheduler` runs the deferred music updates and must outlive this object.
    explicit RideAudioBookkeeping(Scheduler& scheduler);

    // The side-effect objects that report riding; the music treats the app as riding while any do.
    std::set<const void*> riding;
    // The menu-music track to load next, taken modulo the number of tracks.
    int nextTrack = 0;
    // A music update is queued and will see the latest state.
    bool updateScheduled = false;

    // Queues `work` for the scheduler's next turn unless an update is queued already, so any
    // number of riding changes in one turn cause a single music update.
    void scheduleUpdate(std::function<void()> work);

private:
    Scheduler& scheduler;
    // Queued updates check it, so one still queued when this object goes does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace tarvik
