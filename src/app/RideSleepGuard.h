#pragma once

#include "devices/TrainerService.h"
#include "foundation/Clock.h"
#include "foundation/Date.h"
#include "foundation/Subscription.h"

#include <memory>

namespace tarvik {

class AppModel;

// Keeps a ride in progress safe across a system sleep: before it, the ride is paused and its
// state secured; after it, for 60 s, a trainer that has dropped is reconnected. One guard per
// sleep; main thread only.
class RideSleepGuard {
public:
    static constexpr double reconnectWindow = 60.0;

    RideSleepGuard(std::shared_ptr<AppModel> ride, std::shared_ptr<TrainerService> trainer,
                   std::shared_ptr<const Clock> clock);

    void willSleep();
    void didWake();

    Date reconnectUntil() const { return until; }

private:
    bool rideActive() const;
    void reconnectIfDropped(TrainerConnection state);

    std::shared_ptr<AppModel> ride;
    std::shared_ptr<TrainerService> trainer;
    std::shared_ptr<const Clock> clock;
    Date until = Date(-1e12); // closed
    // Ends with the guard, so a check queued from another thread finds it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    Subscription states;
};

} // namespace tarvik
