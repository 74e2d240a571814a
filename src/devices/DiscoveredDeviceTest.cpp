/*
 * Runs the role calculation over a table of advertised service sets, covering short and long
 * identifiers, letter case, several roles at once, and unknown or absent services.
 */
#include "devices/DiscoveredDevice.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DiscoveredDevice, RolesFromAdvertisedServices)
{
    struct Case {
        std::set<std::string> services;
        std::set<DeviceType> roles;
    };
    const Case cases[] = {
        {{"1826"}, {DeviceType::trainer}},
        {{"00001826-0000-1000-8000-00805f9b34fb"}, {DeviceType::trainer}},
        {{"00001826-0000-1000-8000-00805F9B34FB"}, {}}, // case-sensitive
        {{"1826", "1818"}, {DeviceType::trainer, DeviceType::power}},
        {{"6e40fec1-b5a3-f393-e0a9-e50e24dcca9e"}, {DeviceType::trainer}},
        {{"c0f4013a-a837-4165-bab9-654ef70747c6"}, {DeviceType::trainer}},
        {{"180d"}, {DeviceType::heartRate}},
        {{"1816", "180a"}, {DeviceType::cadence}},
        {{"fc82"}, {DeviceType::controller}},
        {{"d273f680-d548-419d-b9d1-fa0472345229"}, {DeviceType::controller}},
        {{"180a", "abcd"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Only the services vary between cases, as the roles do not depend on id, name or signal
        // strength. With "1816" and "180a", the unlisted second service neither adds a role nor
        // blocks cadence.
        const DiscoveredDevice device {"id", "name", c.services, std::nullopt};
        EXPECT_EQ(device.roles(), c.roles) << testing::PrintToString(c.services);
    }
}

} // namespace
} // namespace tarvik
