#include "ride/controller/FTPTestOffer.h"

#include "ride/controller/ActiveRideController.h"

namespace tarvik {

std::optional<FTPTestResult> FTPTestOffer::next(const ActiveRideController& ride)
{
    const auto& completed = ride.completedRide();
    if (!completed || offeredRideID == completed->summary.id)
        return std::nullopt;
    if (!ride.workout())
        return std::nullopt;
    offeredRideID = completed->summary.id;
    return FTPTestResult::evaluate(*ride.workout(), completed->records, ride.isSimulation());
}

} // namespace tarvik
