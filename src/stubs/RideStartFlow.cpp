/*
 * Ends the controller's ride, with stop() first because the completed ride is looked up after it.
 */
#include "stubs/RideStartFlow.h"

#include "ride/controller/ActiveRideController.h"

namespace tarvik {

void RideStartFlow::endAndSave()
{
    controller.stop();
}

void RideStartFlow::endAndDiscard()
{
    controller.stop();
    if (const auto& completed = controller.completedRide()) {
        // Copied so that the id does not depend on the completed ride while that ride is being
        // discarded.
        const std::string id = completed->summary.id;
        controller.discardRide(id);
    }
    controller.prepareNewRide();
}

} // namespace tarvik
