#include "app/RideSleepGuard.h"

#include "app/AppModel.h"

namespace tarvik {

RideSleepGuard::RideSleepGuard(std::shared_ptr<AppModel> ride, std::shared_ptr<TrainerService> trainer,
                               std::shared_ptr<const Clock> clock)
    : ride(std::move(ride)), trainer(std::move(trainer)), clock(std::move(clock))
{
    states = this->trainer->connection().subscribe([this](const TrainerConnection& state) { reconnectIfDropped(state); });
}

bool RideSleepGuard::rideActive() const
{
    return ride->activeRide().status() == ActiveRideController::Status::active;
}

void RideSleepGuard::willSleep()
{
    if (!rideActive())
        return;
    ride->pauseRideForSleep();
    ride->flushRideAtRiskMoment();
}

void RideSleepGuard::didWake()
{
    if (!rideActive())
        return;
    until = Date(clock->now().secondsSinceReferenceDate() + reconnectWindow);
    reconnectIfDropped(trainer->connectionState());
}

void RideSleepGuard::reconnectIfDropped(TrainerConnection state)
{
    if (state != TrainerConnection::disconnected || !(clock->now() < until) || !rideActive())
        return;
    ride->reconnectRideTrainer();
}

} // namespace tarvik
