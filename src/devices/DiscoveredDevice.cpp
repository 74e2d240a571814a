/*
 * Derives the roles of a scanned device by comparing its advertised services with fixed identifier
 * lists, one list per role. The role calculation reads the same lists that callers get for
 * filtering, so a change to a list affects both.
 */
#include "devices/DiscoveredDevice.h"

#include <array>

namespace tarvik {

namespace {

constexpr std::array<DeviceType, 5> roleOrder {
    DeviceType::trainer, DeviceType::heartRate, DeviceType::power, DeviceType::cadence, DeviceType::controller};

// Fitness Machine, FE-C over Bluetooth, the Saris vendor control.
constexpr std::array<std::string_view, 3> trainerServices {
    "1826", "6e40fec1-b5a3-f393-e0a9-e50e24dcca9e", "c0f4013a-a837-4165-bab9-654ef70747c6"};
constexpr std::array<std::string_view, 1> heartRateServices {"180d"};
constexpr std::array<std::string_view, 1> powerServices {"1818"};
constexpr std::array<std::string_view, 1> cadenceServices {"1816"};
// Zwift handlebar controllers (two generations) and OpenBikeControl.
constexpr std::array<std::string_view, 3> controllerServices {
    "fc82", "00000001-19ca-4651-86e5-fa29dcdd09d1", "d273f680-d548-419d-b9d1-fa0472345229"};

} // namespace

std::span<const std::string_view> DiscoveredDevice::serviceUUIDs(DeviceType role)
{
    switch (role) {
    case DeviceType::trainer: return trainerServices;
    case DeviceType::heartRate: return heartRateServices;
    case DeviceType::power: return powerServices;
    case DeviceType::cadence: return cadenceServices;
    case DeviceType::controller: return controllerServices;
    }
    // An out-of-range role yields an empty span; the other results view static arrays and never
    // dangle.
    return {};
}

std::set<DeviceType> DiscoveredDevice::roles() const
{
    std::set<DeviceType> found;
    for (DeviceType role : roleOrder) {
        for (std::string_view uuid : serviceUUIDs(role)) {
            // "1826" becomes "00001826-0000-1000-8000-00805f9b34fb". An identifier that already
            // has 36 characters grows into a longer string that no well-formed service equals, so
            // only its plain form can match.
            std::string longForm = "0000";
            longForm += uuid;
            longForm += "-0000-1000-8000-00805f9b34fb";
            if (services.contains(std::string(uuid)) || services.contains(longForm)) {
                found.insert(role);
                // One matching identifier settles the role; the outer loop goes on, since a device
                // can hold several roles.
                break;
            }
        }
    }
    return found;
}

} // namespace tarvik
