#pragma once

#include "ride/controller/desktop/RideSound.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvik {

class KeyValueStore;

// The rider's sound switches and volumes, kept as texts in the standard settings store ("true" or
// "false", a decimal number for volumes), with their defaults. A missing, unreadable or malformed
// value reads as the default.
struct RideSoundSettings {
    RideSoundSettings() = delete;

    static constexpr std::string_view effectsKey = "sound.effects";
    static constexpr std::string_view effectsVolumeKey = "sound.effectsVolume";
    static constexpr std::string_view intervalsKey = "sound.intervals";
    static constexpr std::string_view rideEventsKey = "sound.rideEvents";
    static constexpr std::string_view shiftsKey = "sound.shifts";
    static constexpr std::string_view musicKey = "sound.music";
    static constexpr std::string_view musicVolumeKey = "sound.musicVolume";

    using Value = std::variant<bool, double>;
    // Every key with its default: a flag for switches, 0 to 1 for volumes.
    static const std::map<std::string, Value, std::less<>>& defaults();

    // The menu-music files in playing order.
    static constexpr std::array<std::string_view, 2> musicTracks = {"music-vintage-menu", "music-lofi-loop"};

    // True in test runs: then no sound and no music is ever played. Decided once per process.
    static bool muted();

    // The default of a switch; false for keys that are no switch.
    static bool defaultOn(std::string_view key);
    static bool isOn(std::string_view key, KeyValueStore& store);
    // The sounds whose switches are on, in order and with repetitions; none while "sound.effects"
    // is off.
    static std::vector<RideSound> audible(const std::vector<RideSound>& sounds, KeyValueStore& store);

    // The default of a volume; 0 for keys that are no volume.
    static double defaultVolume(std::string_view key);
    // The stored volume, or its default, clamped to 0...1.
    static double volume(std::string_view key, KeyValueStore& store);
};

} // namespace tarvik
