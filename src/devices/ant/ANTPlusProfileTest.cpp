/*
 * Pins the profile tables to fixed numbers, checks the reverse lookup with and without the pairing
 * bit, and fixes which profiles a scan covers.
 */
#include "devices/ant/ANTPlusProfile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik {
namespace {

TEST(ANTPlusProfile, DeviceTypesAndChannelPeriods)
{
    struct Case {
        ANTPlusProfile profile;
        int type;
        int period;
    };
    const Case cases[] = {
        {ANTPlusProfile::fitnessEquipment, 17, 8192},
        {ANTPlusProfile::heartRate, 120, 8070},
        {ANTPlusProfile::bikePower, 11, 8182},
        {ANTPlusProfile::speedCadence, 121, 8086},
        {ANTPlusProfile::cadence, 122, 8102},
        {ANTPlusProfile::speed, 123, 8118},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(deviceType(c.profile), c.type);
        EXPECT_EQ(channelPeriod(c.profile), c.period);
        EXPECT_EQ(antPlusProfile(static_cast<std::uint8_t>(c.type)), c.profile);
        EXPECT_EQ(antPlusProfile(static_cast<std::uint8_t>(c.type | 0x80)), c.profile); // pairing bit
    }
}

TEST(ANTPlusProfile, UnknownTypesHaveNoProfile)
{
    // 16, 18, 119 and 124 lie right beside known types, and 0 is what deviceType returns for no
    // profile.
    for (int type : {0, 1, 16, 18, 119, 124, 127, 124 | 0x80})
        EXPECT_EQ(antPlusProfile(static_cast<std::uint8_t>(type)), std::nullopt) << type;
}

TEST(ANTPlusProfile, ScanSkipsSpeedSensors)
{
    EXPECT_EQ(scannedANTPlusProfiles.size(), 5u);
    EXPECT_EQ(std::count(scannedANTPlusProfiles.begin(), scannedANTPlusProfiles.end(), ANTPlusProfile::speed), 0);
    // Walks the five scanned entries, so it proves that they open the full list in the same order,
    // not that the lists are equal.
    EXPECT_TRUE(std::equal(scannedANTPlusProfiles.begin(), scannedANTPlusProfiles.end(), allANTPlusProfiles.begin()));
}

} // namespace
} // namespace tarvik
