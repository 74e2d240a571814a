/*
 * Hands the warm-up's rolling distance and speed to the first ride as its starting point, then
 * lets the warm-up leave.
 */
#include "stubs/RideWarmUp.h"

#include <algorithm>

namespace tarvik {

RideWarmUp::RideWarmUp(Workout ride, std::optional<Route> course, Scheduler& scheduler)
    : ride(std::move(ride)), course(std::move(course)), scheduler(scheduler)
{
}

double RideWarmUp::shift() const
{
    // The width cancels out, leaving 228 + 0.108 × height: at 1280 × 800 this is 640 − (412 −
    // 86.4) = 314.4.
    return std::max(width / 2 - ((width - 436 - 20) * 0.5 - 0.108 * height), 0.0);
}

void RideWarmUp::begin(int ftp, ActiveRideController* controller)
{
    isStarted = true;
    notify();
    if (!startRide)
        return;
    const double meters = roller.distanceMeters;
    // From km/h to m/s, so 36 becomes 10; without a sample or a speed the ride starts from rest.
    const double speed = roller.sample && roller.sample->speedKPH ? *roller.sample->speedKPH / 3.6 : 0;
    if (controller)
        controller->setNextRideStart([meters, speed] { return ActiveRideController::StartAlong{meters, speed}; });
    try {
        startRide(ride, ftp, course);
    } catch (...) {
        // Cleared on failure as well as on success, so that a later ride does not start from this
        // roller's place.
        if (controller)
            controller->setNextRideStart(nullptr);
        throw;
    }
    if (controller)
        controller->setNextRideStart(nullptr);
}

void RideWarmUp::beginRiding(int ftp, ActiveRideController* controller)
{
    try {
        begin(ftp, controller);
    } catch (const std::exception&) {
        // The ride reports its own failure; the warm-up leaves all the same.
    }
    // Scheduled even after a failed start; the flag check keeps a second call from announcing the
    // leave twice.
    leaveTask = scheduler.after(0, [this] {
        if (isLeaving)
            return;
        isLeaving = true;
        notify();
    });
}

} // namespace tarvik
