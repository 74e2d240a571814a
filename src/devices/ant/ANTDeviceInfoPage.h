#pragma once

#include "devices/ant/ANTDeviceID.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace tarvik {

// Device information of ANT+ pages as text properties (decimal values). Each gives an empty map
// for a page of another length or number.
class ANTDeviceInfoPage {
public:
    using Info = std::map<std::string, std::string>;

    // "antDeviceType", "antDeviceNumber", "antTransmissionType" of the id.
    static Info identity(const ANTDeviceID& id);
    // Common pages 80 (manufacturer's information) and 81 (product information).
    static Info common(std::span<const std::uint8_t> page);
    // Background pages 2 and 3 (page number in the low 7 bits) of profiles with a toggle bit.
    static Info background(std::span<const std::uint8_t> page, std::uint16_t deviceNumber);
};

} // namespace tarvik
