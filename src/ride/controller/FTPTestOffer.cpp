#include "ride/controller/FTPTestOffer.h"

#include "ride/controller/ActiveRideController.h"
#include "ride/engine/RideEngine.h"

namespace tarvik {

std::optional<FTPTestResult> FTPTestOffer::next(const ActiveRideController& ride)
{
    const auto& completed = ride.completedRide();
    if (!completed || offeredRideID == completed->summary.id)
        return std::nullopt;
    if (!ride.workout())
        return std::nullopt;
    offeredRideID = completed->summary.id;
    // The engine that rode the completed ride knows where its plan jumped.
    const std::vector<PlanSkip> skips = ride.engine() ? ride.engine()->planSkips() : std::vector<PlanSkip> {};
    return FTPTestResult::evaluate(*ride.workout(), completed->records.rows(), ride.isSimulation(), skips);
}

} // namespace tarvik
