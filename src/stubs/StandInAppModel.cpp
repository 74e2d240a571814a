/*
 * Wires a rider's idle ride, account sync and session store together, the last two sharing the
 * key-value store of the rider's space.
 */
#include "stubs/StandInAppModel.h"

#include "app/RiderSpace.h"

namespace tarvik {

StandInAppModel::StandInAppModel(const RiderSpace& space, std::shared_ptr<VelmoraServing> service)
    : ride(std::make_unique<ActiveRideController>(ActiveRideController::Services::withoutStorage(scheduler))),
      sync(std::make_unique<VelmoraRideSync>(space.secure, space.store, std::move(service))),
      sessions {space.store}
{
}

std::shared_ptr<AppModel> StandInAppModel::make(const RiderSpace& space, std::shared_ptr<VelmoraServing> service)
{
    return std::make_shared<StandInAppModel>(space, std::move(service));
}

QCoro::Task<> StandInAppModel::loadConnections()
{
    // This statement makes the function a coroutine, which is what produces the returned task.
    co_return;
}

} // namespace tarvik
