#pragma once

#include <string_view>

namespace tarvik {

class KeyValueStore;

// The light of the 3D world: "day" or "night" under "ride.world.look"; anything else follows the
// system's appearance.
struct DeskWorldLook {
    static constexpr std::string_view key = "ride.world.look";

    // Whether the world is dark for a stored look and the system's darkness.
    static bool isNight(std::string_view stored, bool systemDark);
    static void toggle(bool fromNight, KeyValueStore& store);
};

} // namespace tarvik
