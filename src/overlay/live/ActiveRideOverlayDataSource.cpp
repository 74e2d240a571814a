/*
 * Copies what the ride controller holds at the moment of the call into a plain Ride and hands it
 * to the snapshot builder, leaving early when no ride is active.
 */
#include "overlay/live/ActiveRideOverlayDataSource.h"

#include "overlay/RideOverlaySnapshotBuilder.h"
#include "ride/controller/ActiveRideController.h"
#include "training/TrainingZones.h"

namespace tarvik {

// The controller is held by reference, so it must outlive this source; the zones are co-owned and
// may be null.
ActiveRideOverlayDataSource::ActiveRideOverlayDataSource(const ActiveRideController& ride,
                                                         std::shared_ptr<const TrainingZones> zones)
    : ride(ride), zones(std::move(zones))
{
}

std::optional<RideOverlaySnapshot> ActiveRideOverlayDataSource::overlaySnapshot()
{
    RideOverlaySnapshotBuilder::Ride read;
    read.active = ride.status() == ActiveRideController::Status::active;
    if (!read.active)
        return std::nullopt;
    read.state = ride.state();
    if (ride.workout())
        read.workoutName = ride.workout()->name;
    read.plan = ride.plan();
    // The row count is taken together with the shared rows, so rows the engine adds later stay
    // outside this snapshot.
    if (const RideEngine* engine = ride.engine())
        read.records = RideOverlaySnapshot::Records(engine->sharedRecords(), engine->records().size());
    read.trainerDropped = ride.trainerDropped();
    read.runtimeError = ride.runtimeError();
    read.isSimulation = ride.isSimulation();
    if (zones && read.plan)
        read.zones = zones->power(read.plan->ftp);
    return RideOverlaySnapshotBuilder::snapshot(read);
}

} // namespace tarvik
