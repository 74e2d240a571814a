/*
 * Keeps a rider rolling behind onboarding and passes that motion on to the real ride. The roller
 * holds the moving state, and the setters hold what the screens report. `begin` marks the warm-up
 * started, offers the roller's place and speed to the ride controller and calls `startRide`;
 * `beginRiding` adds the queued step of leaving. Until the start, `share` lets the shared world
 * ask `presence` for the rider's place.
 */
#include "onboarding/RideWarmUp.h"

#include "ride/controller/ActiveRideController.h"
#include "training/FirstRideWorkout.h"
#include "training/QuickRide.h"

#include <QPointer>

#include <algorithm>

namespace tarvik {

std::unique_ptr<RideWarmUp> RideWarmUp::make(double riderWeightKG, std::shared_ptr<const Clock> clock,
                                             const std::filesystem::path& resources)
{
    auto roller = OnboardingRoller::make(riderWeightKG, std::move(clock), resources);
    if (!roller)
        return nullptr;
    return std::make_unique<RideWarmUp>(std::move(roller));
}

RideWarmUp::RideWarmUp(std::unique_ptr<OnboardingRoller> roller)
    : rolling(std::move(roller)), chosen(FirstRideWorkout::catalog())
{
}

void RideWarmUp::setLeaving(bool value)
{
    // An equal value emits nothing, so a binding that writes back what it read does not loop; the
    // other setters do the same.
    if (isLeaving == value)
        return;
    isLeaving = value;
    emit leavingChanged();
}

void RideWarmUp::setWorldReady(bool value)
{
    if (isWorldReady == value)
        return;
    isWorldReady = value;
    emit worldReadyChanged();
}

void RideWarmUp::setRide(CatalogWorkout value)
{
    if (chosen == value)
        return;
    chosen = std::move(value);
    emit rideChanged();
}

void RideWarmUp::setSize(QSizeF value)
{
    if (area == value)
        return;
    area = value;
    emit sizeChanged();
}

double RideWarmUp::shift() const
{
    const double width = area.width();
    const double height = area.height();
    // The width cancels out, leaving 228 + 0.108 × height: 1456 × 1000 gives 728 − 392 = 336, and
    // the initial empty size gives 228.
    return std::max(0.0, width / 2 - ((width - 436 - 20) / 2 - 0.108 * height));
}

bool RideWarmUp::freeRide() const
{
    return chosen.id == QuickRide::freeRide().id;
}

void RideWarmUp::begin(int ftp, ActiveRideController& ride)
{
    // Set before `startRide` runs, so the source installed by `share` already yields nothing when
    // the real ride starts.
    if (!hasStarted) {
        hasStarted = true;
        emit startedChanged();
    }
    OnboardingRoller* roller = rolling.get();
    // The roller is asked when the hook is called, not here, so the ride gets its place at that
    // moment.
    ride.setNextRideStart([roller] {
        const auto handOver = roller->startRide();
        return ActiveRideController::StartAlong {handOver.meters, handOver.speedMPS};
    });
    if (startRide)
        startRide(chosen, ftp, rolling->route());
    ride.setNextRideStart({});
}

QString RideWarmUp::courseID() const
{
    return QString::fromStdString(rolling->route().id);
}

QString RideWarmUp::courseFacts() const
{
    return QString::fromStdString(rolling->route().deskFacts());
}

void RideWarmUp::beginRiding(int ftp, ActiveRideController& ride)
{
    try {
        begin(ftp, ride);
    } catch (const std::exception&) {
        // reported: the ride screen reports a start that failed; onboarding is left all the same.
    }
    // After the main thread's other work, so the ride has started before the panels give way.
    QMetaObject::invokeMethod(
        this, [this] { setLeaving(true); }, Qt::QueuedConnection);
}

RideSocial::Presence RideWarmUp::presence(bool isSimulation) const
{
    RideSocial::Presence p;
    p.routeID = rolling->route().id;
    p.distanceMeters = rolling->route().position(rolling->distanceMeters(), false).distanceMeters;
    p.speedMPS = rolling->physics().speedMPS;
    const auto& sample = rolling->sample();
    // A missing cadence is shared as 0, while a missing power stays absent.
    p.cadenceRPM = sample && sample->cadenceRPM ? *sample->cadenceRPM : 0;
    p.powerWatts = sample ? sample->powerWatts : std::nullopt;
    p.paused = rolling->paused();
    p.isSimulation = isSimulation;
    return p;
}

void RideWarmUp::share(RideSocial& social, ActiveRideController& ride)
{
    // Both pointers are weak because `social` keeps the callback, which may outlive either object;
    // a controller that is gone counts as no simulation.
    social.warmUp = [warm = QPointer<RideWarmUp>(this), rider = QPointer<ActiveRideController>(&ride)]() -> std::optional<RideSocial::Presence> {
        if (!warm || warm->started())
            return std::nullopt;
        // No ride runs yet: whether the rider is on the demo devices.
        return warm->presence(rider && rider->showsSimulation());
    };
}

} // namespace tarvik
