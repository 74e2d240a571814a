#pragma once

#include "world_session/NearbyRiderRow.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvik {

// Who an emote goes to: one rider by world id, or everyone nearby.
struct EmoteTarget {
    std::optional<uint32_t> rider; // none: everyone

    static EmoteTarget everyone() { return {}; }
    static EmoteTarget riderWithID(uint32_t id) { return {id}; }
    bool isEveryone() const { return !rider; }

    // The recipients among the rows the HUD shows: the group for everyone; the rider alone when
    // listed, else nobody.
    std::vector<uint32_t> ids(const std::vector<NearbyRiderRow>& rows) const;
    // The group of an emote to everyone: the riders with an id, nearest first (stable), at most 20.
    static std::vector<uint32_t> group(const std::vector<NearbyRiderRow>& rows);

    bool operator==(const EmoteTarget&) const = default;
};

} // namespace tarvik
