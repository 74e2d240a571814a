#pragma once

#include "foundation/KeyValueStore.h"

#include <optional>
#include <string>

namespace tarvik {

// Whether the rider rides among the others of a course: "ride.world.withOthers", falling back to
// the older "ride.world.social", as Booleans ("true"/"false") in the rider's settings suite. The
// least of it the account sync needs; replaced by the world session's setting.
struct RideWithOthersSetting {
    static constexpr const char* key = "ride.world.withOthers";
    static constexpr const char* legacyKey = "ride.world.social";

    // The value under the older key; none when absent or not a Boolean text. Throws on a store
    // read failure.
    static std::optional<bool> legacy(KeyValueStore& store)
    {
        const auto text = store.read(legacyKey);
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        return std::nullopt;
    }
};

} // namespace tarvik
