#pragma once

#include "devices/ConnectedDeviceReporting.h"
#include "devices/DemoDeviceTrainerService.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "devices/ant/ANTPlusTrainerService.h"
#include "devices/ant/CombinedTrainerService.h"
#include "diagnostics/InstallIdentity.h"
#include "foundation/Scheduler.h"
#include "ride/hud/live/RideWorldDisplay.h"

#include <functional>
#include <memory>

namespace tarvik {

// The per-process services that outlive rider switches: the scheduler they run on, the device
// services (the ANT+ service over the USB stick and the Bluetooth side, joined by the combined
// service and wrapped by the demo service every rider holds), the remembered devices of the
// computer's user, and the install identity. Built once, on first use, on the main thread.
struct AppEnvironmentShared {
    // First, so it outlives every service that schedules work on it.
    std::shared_ptr<Scheduler> scheduler;
    std::shared_ptr<KeyValueStore> settings;
    std::shared_ptr<LocalRememberedDevicesRepository> rememberedDevices;
    std::shared_ptr<ANTPlusTrainerService> antPlus;
    std::shared_ptr<CombinedTrainerService> combined;
    std::shared_ptr<DemoDeviceTrainerService> trainerService;
    // What knows the devices connected now: the demo service over the combined physical one.
    std::shared_ptr<ConnectedDeviceReporting> connectedDevices;
    InstallIdentity installIdentity;
    bool demoDevices = false;
    // Makes the 3D world of one ride screen; the program sets it when it carries the world view,
    // and without it rides show the 2D map.
    std::function<std::shared_ptr<RideWorldDisplay>(Scheduler&)> rideWorld;

    static std::shared_ptr<AppEnvironmentShared> live();
    // `make run` and the self-test start the app with demo devices on. Call before live().
    static void setDemoDevicesRequested(bool requested);
};

} // namespace tarvik
