#pragma once

#include "devices/DiscoveredDevice.h"
#include "devices/RememberedDevice.h"

#include <optional>
#include <string>

namespace tarvik {

// One choice for a device role on the devices page: a device remembered in the role, the active
// trainer standing in for power or cadence, or a device found by the scan.
struct DeviceOption {
    enum class Source { paired,
                        trainer,
                        nearby };

    Source source = Source::nearby;
    RememberedDevice remembered; // paired and trainer
    DiscoveredDevice discovered; // nearby
    bool inUse = false;
    std::optional<int> bars; // 1 to 4; none without a signal reading in the latest scan
    bool notNearby = false;

    static DeviceOption paired(RememberedDevice device) { return {Source::paired, std::move(device), {}}; }
    static DeviceOption trainer(RememberedDevice device) { return {Source::trainer, std::move(device), {}}; }
    static DeviceOption nearby(DiscoveredDevice device) { return {Source::nearby, {}, std::move(device)}; }

    // The id and name of the source device.
    const std::string& id() const { return source == Source::nearby ? discovered.id : remembered.id; }
    const std::string& name() const { return source == Source::nearby ? discovered.name : remembered.name; }

    // The trainer standing in for the role: a trainer source, or a record of another role that is
    // the given trainer's device.
    bool isTrainerStandIn(const std::optional<RememberedDevice>& activeTrainer) const;

    // Signal bars of an RSSI in dBm: -55 and up 4, down to -67 3, down to -78 2, below 1.
    static int signalBars(int rssi);
    // A scan result offered as trainer only through its power service: power but no trainer
    // control, and neither an ANT+ nor a demo device.
    static bool isPowerOnlyBluetooth(const DiscoveredDevice& device);

    bool operator==(const DeviceOption& other) const;
};

} // namespace tarvik
