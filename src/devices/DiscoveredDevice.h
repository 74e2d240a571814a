#pragma once

#include "devices/DeviceType.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// A device found by a scan.
struct DiscoveredDevice {
    std::string id;   // the owning service's device id ("ant:…", a Bluetooth peripheral UUID, …)
    std::string name; // display name
    // Advertised service identifiers: four lower-case hex digits for 16-bit ones, else the
    // 36-character lower-case form.
    std::set<std::string> services;
    std::optional<int> rssi; // dBm; absent where the transport gives none

    // The roles this device can take, from its advertised services. Walks the roles in case order
    // and each role's identifiers in order; an identifier matches as written or as its 36-character
    // Bluetooth base form, compared exactly (case-sensitive).
    std::set<DeviceType> roles() const;

    // The service identifiers that make a device fit `role`, in order. They are also what a
    // Bluetooth scan filters for.
    static std::span<const std::string_view> serviceUUIDs(DeviceType role);

    bool operator==(const DiscoveredDevice&) const = default;
};

} // namespace tarvik
