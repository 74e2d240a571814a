#pragma once

#include "app/AppModel.h"
#include "foundation/qt/LiveScheduler.h"

#include <memory>

namespace tarvik {

struct RiderSpace;

// The least model of an opened rider until the app model is built: the rider's account service
// over the rider's stores, an idle ride, and a launch phase that never ends.
class StandInAppModel final : public AppModel {
public:
    StandInAppModel(const RiderSpace& space, std::shared_ptr<VelmoraServing> service);

    // The rider accounts' model maker in the app.
    static std::shared_ptr<AppModel> make(const RiderSpace& space, std::shared_ptr<VelmoraServing> service);

    ActiveRideController& activeRide() const override { return *ride; }
    VelmoraRideSync& velmoraSync() const override { return *sync; }
    RideSessionStore rideSessionStore() const override { return sessions; }
    Phase phase() const override { return Phase::loading; }
    const FTPHistory& ftpHistory() const override { return FTPHistory::empty; }
    bool checkingAccount() const override { return false; }
    bool expectsTrainingPeaks() const override { return false; }
    QCoro::Task<> loadConnections() override;
    void shutdown() override { isShutDown = true; }

    bool shutDown() const { return isShutDown; }

private:
    LiveScheduler scheduler; // before the ride, which schedules on it
    std::unique_ptr<ActiveRideController> ride;
    std::unique_ptr<VelmoraRideSync> sync;
    RideSessionStore sessions;
    bool isShutDown = false;
};

} // namespace tarvik
