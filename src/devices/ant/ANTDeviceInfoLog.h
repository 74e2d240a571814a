#pragma once

#include "devices/ant/ANTDeviceID.h"

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>

namespace tarvik {

// What each ANT+ device has told about itself through its information pages.
struct ANTDeviceInfoLog {
    std::map<ANTDeviceID, std::map<std::string, std::string>> reported;
    // Last page-toggle bit (0x00 or 0x80) seen from each device.
    std::map<ANTDeviceID, std::uint8_t> toggles;
    // Devices seen to flip the toggle bit: only their page numbers mean anything.
    std::set<ANTDeviceID> paged;

    // Folds one received page of device `id` into `reported`; a first page of any kind records
    // at least the identity.
    void note(std::span<const std::uint8_t> page, const ANTDeviceID& id);

    bool operator==(const ANTDeviceInfoLog&) const = default;
};

} // namespace tarvik
