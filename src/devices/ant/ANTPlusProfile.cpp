/*
 * Maps each profile to its device type and channel period, and a device type back to its profile.
 * The reverse lookup searches through deviceType, so the two directions cannot disagree.
 */
#include "devices/ant/ANTPlusProfile.h"

namespace tarvik {

std::uint8_t deviceType(ANTPlusProfile profile)
{
    switch (profile) {
    case ANTPlusProfile::fitnessEquipment: return 17;
    case ANTPlusProfile::heartRate: return 120;
    case ANTPlusProfile::bikePower: return 11;
    case ANTPlusProfile::speedCadence: return 121;
    case ANTPlusProfile::cadence: return 122;
    case ANTPlusProfile::speed: return 123;
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

std::uint16_t channelPeriod(ANTPlusProfile profile)
{
    switch (profile) {
    case ANTPlusProfile::fitnessEquipment: return 8192;
    case ANTPlusProfile::heartRate: return 8070;
    case ANTPlusProfile::bikePower: return 8182;
    case ANTPlusProfile::speedCadence: return 8086;
    case ANTPlusProfile::cadence: return 8102;
    case ANTPlusProfile::speed: return 8118;
    }
    return 0;
}

std::optional<ANTPlusProfile> antPlusProfile(std::uint8_t type)
{
    // Clears the top bit: 0x91 becomes 0x11, which is 17 and finds fitnessEquipment.
    const std::uint8_t unpaired = type & 0x7F;
    for (ANTPlusProfile profile : allANTPlusProfiles) {
        if (deviceType(profile) == unpaired)
            return profile;
    }
    return std::nullopt;
}

} // namespace tarvik
