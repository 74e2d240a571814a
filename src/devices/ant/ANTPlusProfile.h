#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tarvik {

// The ANT+ device profiles the system supports. Every channel uses RF channel 57.
enum class ANTPlusProfile { fitnessEquipment,
                            heartRate,
                            bikePower,
                            speedCadence,
                            cadence,
                            speed };

inline constexpr std::array<ANTPlusProfile, 6> allANTPlusProfiles {
    ANTPlusProfile::fitnessEquipment, ANTPlusProfile::heartRate, ANTPlusProfile::bikePower,
    ANTPlusProfile::speedCadence, ANTPlusProfile::cadence, ANTPlusProfile::speed};

// The profiles searched for when scanning: all but speed.
inline constexpr std::array<ANTPlusProfile, 5> scannedANTPlusProfiles {
    ANTPlusProfile::fitnessEquipment, ANTPlusProfile::heartRate, ANTPlusProfile::bikePower,
    ANTPlusProfile::speedCadence, ANTPlusProfile::cadence};

// The ANT device type of the profile.
std::uint8_t deviceType(ANTPlusProfile profile);
// The channel period in 1/32768 s.
std::uint16_t channelPeriod(ANTPlusProfile profile);
// The profile of an ANT device type (the pairing bit ignored); nothing for unknown types.
std::optional<ANTPlusProfile> antPlusProfile(std::uint8_t deviceType);

} // namespace tarvik
