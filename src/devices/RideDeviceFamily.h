#pragma once

#include "devices/DeviceType.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// Brand family and protocol label of a device, from its advertised name. Used by the ride's
// device report, the support log's device labels and the Bluetooth link's log lines.
class RideDeviceFamily {
public:
    struct Row {
        std::string_view family;
        std::span<const std::string_view> fragments; // lower case
    };

    // The families in the order they are tried; the first row with a matching fragment wins.
    static std::span<const Row> families();

    // The family word whose fragment the lower-cased name contains, or "other" (also for no name).
    static std::string family(std::optional<std::string_view> name);

    // The short protocol label of a device in `role` reached over `transport` ("ant", "ble", "demo").
    static std::string protocolName(DeviceType role, std::optional<std::string_view> name, std::string_view transport);
};

} // namespace tarvik
