#pragma once

#include "devices/DeviceType.h"
#include "foundation/JsonFwd.h"

#include <string>

namespace tarvik {

// A device the rider paired, in one role. One device may be remembered once per role; the pair
// (id, type) identifies an entry.
struct RememberedDevice {
    std::string id;   // the trainer service's device id
    std::string name; // display name when it was remembered
    DeviceType type = DeviceType::trainer;
    bool active = false; // the entry to use for its role

    Json toJson() const;
    // All four keys are required; throws JsonError otherwise.
    static RememberedDevice fromJson(const Json& j);

    bool operator==(const RememberedDevice&) const = default;
};

} // namespace tarvik
