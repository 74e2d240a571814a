#pragma once

#include "foundation/KeyValueStore.h"

#include <optional>

namespace tarvik {

// The rider's switch for riding among the others of a course: "ride.world.withOthers", falling
// back to the older "ride.world.social", Booleans ("true"/"false") in the rider's settings suite;
// on when neither holds one. Read afresh at every call.
struct RideWithOthersSetting {
    static constexpr const char* key = "ride.world.withOthers";
    static constexpr const char* legacyKey = "ride.world.social";
    static constexpr const char* simulationKey = "ride.world.social.simulation";

    KeyValueStore& defaults;

    bool isEnabled() const;
    std::optional<bool> legacy() const { return legacy(defaults); }

    // A Boolean under a key; none when absent or of another type. Throws on a store read failure.
    static std::optional<bool> boolean(KeyValueStore& store, const char* key);
    static std::optional<bool> legacy(KeyValueStore& store) { return boolean(store, legacyKey); }
};

} // namespace tarvik
