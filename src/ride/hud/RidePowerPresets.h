#pragma once

#include "training/TrainingZoneSet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The stored list of ERG power presets: percentages of FTP under "ride.powerPresets", joined by
// ",". Any unreadable or out-of-range text reads as the standard five; a refused change gives the
// text back unchanged.
struct RidePowerPresets {
    static constexpr std::string_view key = "ride.powerPresets";
    static constexpr std::string_view standard = "50,65,85,100,115";

    static std::vector<int> percents(std::string_view text);
    static std::string raw(const std::vector<int>& percents);
    static std::string setting(int percent, int slot, std::string_view text);
    static std::string adding(std::string_view text);
    static std::string removing(int slot, std::string_view text);
    static std::string saveLabel(int target);
    // The text after saving `watts` into `slot` at an FTP (unchanged below FTP 1).
    static std::string saving(int watts, int slot, int ftp, std::string_view text);
};

// One offered preset: its slot, percent, wattage for the FTP and zone.
struct RidePowerPreset {
    int slot = 0;
    int percent = 0;
    int watts = 0;
    int zone = 0;
    bool isCurrent = false;

    static std::vector<RidePowerPreset> offered(const std::vector<int>& percents, int ftp, const TrainingZoneSet& zones);
    friend bool operator==(const RidePowerPreset&, const RidePowerPreset&) = default;
};

} // namespace tarvik
