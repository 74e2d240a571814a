#pragma once

#include "devices/DeviceType.h"
#include "devices/DiscoveredDevice.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "devices/TrainerService.h"
#include "foundation/Subscription.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// Reconnects the rider's remembered devices without being asked: the active trainer as soon as
// the service lists it, the active heart-rate monitor, power meter, cadence sensor and
// controllers as soon as they can be reached, scanning only while something is still missing.
// Works through the TrainerService contract alone, so demo devices reconnect like real ones.
// Every error of the service and the store is swallowed. Main thread only.
class TrainerConnector {
public:
    TrainerConnector(std::shared_ptr<TrainerService> trainer, LocalRememberedDevicesRepository devices,
                     bool scansWithNothingRemembered);
    ~TrainerConnector();
    TrainerConnector(const TrainerConnector&) = delete;
    TrainerConnector& operator=(const TrainerConnector&) = delete;

    // Begins a run; calling it again begins a new one.
    void start();
    // Ends the subscriptions and stops the scan this connector started.
    void stop();

    bool isScanning() const { return scanning; }
    // Extra roles still to connect, per device id; an id may stay with an empty set.
    const std::map<std::string, std::set<DeviceType>>& pendingExtras() const { return pending; }

private:
    void discovered(const std::vector<DiscoveredDevice>& list);
    void stopScanIfDone();
    bool remainsWanted(const std::string& id, DeviceType role) const;

    std::shared_ptr<TrainerService> trainer;
    LocalRememberedDevicesRepository devices;
    bool scanning = false;
    std::optional<std::string> activeTrainerID;
    std::map<std::string, std::set<DeviceType>> pending;
    bool attemptedTrainer = false;
    bool scansWithNothingRemembered;

    // Last, so they end before the state their callbacks touch goes.
    Subscription subscription;
    Subscription connectionSubscription;
};

// The note the devices page shows under a device offered as a trainer: a Bluetooth device that
// advertises Cycling Power but not a trainer service may turn out to be a controllable trainer.
std::optional<std::string> pairingNote(const DiscoveredDevice& device, DeviceType role);

} // namespace tarvik
