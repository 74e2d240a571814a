/*
 * Answers questions about one device choice: whether it is the trainer standing in, how strong its
 * signal is, and whether it equals another.
 */
#include "desktop/devices/DeviceOption.h"

namespace tarvik {

bool DeviceOption::isTrainerStandIn(const std::optional<RememberedDevice>& activeTrainer) const
{
    switch (source) {
    case Source::trainer:
        return true;
    case Source::nearby:
        return false;
    case Source::paired:
        return remembered.type != DeviceType::trainer && activeTrainer && activeTrainer->id == remembered.id;
    }
    return false;
}

int DeviceOption::signalBars(int rssi)
{
    if (rssi >= -55)
        return 4;
    if (rssi >= -67)
        return 3;
    if (rssi >= -78)
        return 2;
    return 1;
}

bool DeviceOption::isPowerOnlyBluetooth(const DiscoveredDevice& device)
{
    const auto roles = device.roles();
    // ANT+ and demo devices are told apart by the prefix of their id alone.
    return roles.contains(DeviceType::power) && !roles.contains(DeviceType::trainer) && !device.id.starts_with("ant:") && !device.id.starts_with("velmora-demo-");
}

bool DeviceOption::operator==(const DeviceOption& other) const
{
    if (source != other.source || inUse != other.inUse || bars != other.bars || notNearby != other.notNearby)
        return false;
    // Only the device that belongs to the source is compared; the other member carries no meaning
    // for that source.
    return source == Source::nearby ? discovered == other.discovered : remembered == other.remembered;
}

} // namespace tarvik
