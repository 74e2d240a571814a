#pragma once

#include <optional>
#include <string_view>

namespace tarvik {

// What a single key does during a ride.
struct RideAction {
    enum class Kind { togglePause, dismiss, plus, minus, pinTotals, night, switchView, nextCamera, emote };
    Kind kind = Kind::togglePause;
    int emote = 0; // position 0 to 5 for `emote`

    // The key press's characters (UTF-8); "m" acts only when another view is available.
    static std::optional<RideAction> forKey(std::string_view characters, bool canSwitchView);
    friend bool operator==(const RideAction&, const RideAction&) = default;
};

} // namespace tarvik
