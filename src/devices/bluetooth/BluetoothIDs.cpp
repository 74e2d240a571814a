/*
 * Gives the service list of a role, taken from DiscoveredDevice, and brings UUID strings into one
 * comparable form.
 */
#include "devices/bluetooth/BluetoothIDs.h"

#include "devices/DiscoveredDevice.h"

namespace tarvik {

std::span<const std::string_view> BluetoothIDs::services(DeviceType role)
{
    return DiscoveredDevice::serviceUUIDs(role);
}

std::string BluetoothIDs::canonical(std::string_view uuid)
{
    std::string lower(uuid);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    constexpr std::string_view baseTail = "-0000-1000-8000-00805f9b34fb";
    // "0000180d" plus the tail gives "180d"; with "1000180d" the full form stays.
    if (lower.starts_with("0000") && lower.ends_with(baseTail))
        return lower.substr(4, 4);
    return lower;
}

} // namespace tarvik
