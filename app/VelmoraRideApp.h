#pragma once

#include "app/RiderAccounts.h"

#include <filesystem>
#include <memory>

namespace tarvik {

class LiveScheduler;
class RideOverlayCoordinator;

// The app value: owns the rider accounts and the ride overlay coordinator for the life of the
// process. Both are made on first read; the first read of `accounts` runs the start-up sequence.
class VelmoraRideApp {
public:
    VelmoraRideApp();
    ~VelmoraRideApp();

    RiderAccounts& accounts();
    RideOverlayCoordinator& overlay();

    // The courses' world files: the bundle's, else the ones shipped beside the program.
    static std::filesystem::path courseFolder();

private:
    static std::unique_ptr<RiderAccounts> runStartupSequence();

    std::unique_ptr<RiderAccounts> accountsMember;
    // The overlay's refresh runs on a scheduler of the app's own, made with the coordinator.
    std::unique_ptr<LiveScheduler> overlayScheduler;
    std::unique_ptr<RideOverlayCoordinator> overlayMember;
};

} // namespace tarvik
