#include "app/RideSleepGuard.h"

#include "app/AppModel.h"
#include "ride/controller/ActiveRideController.h"

#include <QCoreApplication>
#include <QThread>

namespace tarvik {

RideSleepGuard::RideSleepGuard(std::shared_ptr<AppModel> ride, std::shared_ptr<TrainerService> trainer,
                               std::shared_ptr<const Clock> clock)
    : ride(std::move(ride)), trainer(std::move(trainer)), clock(std::move(clock))
{
    // Connection states may come from any thread; the check runs on the main thread, and only while
    // this guard still exists.
    std::weak_ptr<bool> weak = alive;
    states = this->trainer->connection().subscribe([this, weak](const TrainerConnection& state) {
        if (state != TrainerConnection::disconnected)
            return;
        auto* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread()) {
            reconnectIfDropped(state);
            return;
        }
        QMetaObject::invokeMethod(
            app, [this, weak] {
                if (weak.lock())
                    reconnectIfDropped(this->trainer->connectionState());
            },
            Qt::QueuedConnection);
    });
}

bool RideSleepGuard::rideActive() const
{
    return ride->activeRide().status() == ActiveRideController::Status::active;
}

void RideSleepGuard::willSleep()
{
    if (!rideActive())
        return;
    // A ride the rider paused already is not paused again; its data is still secured.
    const auto& state = ride->activeRide().state();
    if (!(state && state->isPaused))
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
