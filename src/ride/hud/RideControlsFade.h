#pragma once

#include "foundation/Date.h"

#include <string_view>

namespace tarvik {

class KeyValueStore;

// Whether the controls row shows: it hides 6 s after the last activity, 3 s once the rider has
// seen it hide, unless pinned.
struct RideControlsFade {
    static constexpr std::string_view hintKey = "ride.hud.controlsHintSeen";

    bool hintSeen = false;
    bool shown = true;
    Date lastActivity;

    Date deadline() const { return lastActivity.addingSeconds(hintSeen ? 3.0 : 6.0); }
    // Hides the controls when the deadline (less 0.02 s) has come and they are not pinned; stores
    // that the hint has been seen. True when they were hidden now.
    bool expire(Date now, bool pinned, KeyValueStore& store);
    void reveal(Date now)
    {
        lastActivity = now;
        shown = true;
    }
    friend bool operator==(const RideControlsFade&, const RideControlsFade&) = default;
};

} // namespace tarvik
