#pragma once

#include "devices/CrankData.h"
#include "devices/DeviceType.h"
#include "devices/SensorReading.h"
#include "devices/SensorSource.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string_view>

namespace tarvik {

// Readings from Bluetooth measurement notifications (Fitness Machine, Heart Rate, Cycling Power,
// Cycling Speed and Cadence). Multi-byte fields are little-endian; a message too short for a
// field gives that field absent. Nothing here throws.
class BluetoothMeasurements {
public:
    struct CyclingPower {
        SensorReading reading;
        std::optional<CrankData> crank;
        bool operator==(const CyclingPower&) const = default;
    };

    // Which sample source a measurement characteristic stands for on a device with `roles`;
    // nothing when the characteristic is not a measurement of one of those roles.
    static std::optional<SensorSource> source(std::string_view characteristic, const std::set<DeviceType>& roles);

    static SensorReading indoorBike(std::span<const std::uint8_t> bytes);
    static SensorReading heartRate(std::span<const std::uint8_t> bytes);
    static CyclingPower cyclingPower(std::span<const std::uint8_t> bytes);
    static std::optional<CrankData> cscCrank(std::span<const std::uint8_t> bytes);
};

} // namespace tarvik
