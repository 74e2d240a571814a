#pragma once

#include "devices/DeviceType.h"
#include "foundation/JsonFwd.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One device in one role during one ride, as the ride's device report keeps it.
struct RideDevice {
    std::string localID; // the trainer service's device id
    DeviceType role = DeviceType::trainer;
    std::string family;             // brand family (RideDeviceFamily)
    std::string protocolName;       // "ftms", "fec", "hrs", ...
    std::string transport;          // "ant", "ble" or "demo"
    bool connected = false;         // seen linked during the ride
    std::optional<int> disconnects; // trainer drops; present for the trainer role only
    std::optional<std::string> name;
    std::optional<std::map<std::string, std::string>> info;

    // Keys "id", "role", "family", "protocol", "transport", "connected" (required on read) and
    // "disconnects", "name", "info" (left out when absent).
    Json toJson() const;
    static RideDevice fromJson(const Json& j);

    // The JSON text of the ride history's devices column; nothing for no list or when encoding
    // fails.
    static std::optional<std::string> column(const std::optional<std::vector<RideDevice>>& devices);
    // The list of a devices column; nothing for no text or when any part fails to decode.
    static std::optional<std::vector<RideDevice>> decode(const std::optional<std::string>& column);
    // The condensed form sent with a ride upload: at most 32 devices, never their ids.
    static std::vector<Json> payload(const std::vector<RideDevice>& devices);

    bool operator==(const RideDevice&) const = default;
};

} // namespace tarvik
