#pragma once

#include "devices/DeviceType.h"
#include "devices/RememberedDevice.h"

#include <string>
#include <vector>

namespace tarvik {

// One physical device the rider paired, merged over every role it is remembered for.
struct DeskOwnedDevice {
    std::string id;
    std::string name;
    std::vector<DeviceType> roles; // in board order
    bool inUse = false;
    std::vector<RememberedDevice> records; // one per role, in stored order

    bool operator==(const DeskOwnedDevice&) const = default;
};

} // namespace tarvik
