/*
 * Checks the canonical form of UUID strings, and that the service lists of the roles hold the
 * expected entries, already in that form so that plain string comparison works.
 */
#include "devices/bluetooth/BluetoothIDs.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(BluetoothIDs, CanonicalForm)
{
    struct Case {
        const char* uuid;
        const char* canonical;
    };
    // The entry ending in FC misses the base tail by its last digit, and the one starting with
    // 1000 lacks the four leading zeros, so both are only lowercased. An empty string comes back
    // empty.
    const Case cases[] = {
        {"180D", "180d"},
        {"180d", "180d"},
        {"0000180D-0000-1000-8000-00805F9B34FB", "180d"},
        {"0000180d-0000-1000-8000-00805f9b34fb", "180d"},
        {"0000180D-0000-1000-8000-00805F9B34FC", "0000180d-0000-1000-8000-00805f9b34fc"},
        {"1000180D-0000-1000-8000-00805F9B34FB", "1000180d-0000-1000-8000-00805f9b34fb"},
        {"6E40FEC1-B5A3-F393-E0A9-E50E24DCCA9E", "6e40fec1-b5a3-f393-e0a9-e50e24dcca9e"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BluetoothIDs::canonical(c.uuid), c.canonical) << c.uuid;
}

TEST(BluetoothIDs, ServicesByRole)
{
    const auto trainer = BluetoothIDs::services(DeviceType::trainer);
    // Has to be an ASSERT: with a shorter list the indexing below would read past its end.
    ASSERT_EQ(trainer.size(), 3u);
    EXPECT_EQ(trainer[0], BluetoothIDs::fitnessMachine);
    EXPECT_EQ(trainer[1], BluetoothIDs::fecOverBluetooth);
    EXPECT_EQ(trainer[2], BluetoothIDs::sarisControlService);
    EXPECT_EQ(BluetoothIDs::services(DeviceType::heartRate)[0], BluetoothIDs::heartRateService);
    EXPECT_EQ(BluetoothIDs::services(DeviceType::controller).size(), 3u);
    // Every listed identifier is already canonical.
    for (DeviceType role : {DeviceType::trainer, DeviceType::heartRate, DeviceType::power, DeviceType::cadence, DeviceType::controller})
        for (std::string_view uuid : BluetoothIDs::services(role))
            EXPECT_EQ(BluetoothIDs::canonical(uuid), uuid);
}

} // namespace
} // namespace tarvik
