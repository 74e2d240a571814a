#pragma once

#include "foundation/Date.h"
#include "world_session/RideEmote.h"
#include "world_session/WorldRemoteRider.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// What the 3D world draws of the shared world at one moment: the other riders (with start-grid
// lanes and shifted ids while called up), the rider's own lane, and the names, countries, first
// rides and emotes by session rider id (the low 24 bits of a world id). A plain copy, so the
// world scene holds no reference into the live session.
struct RideWorldSocial {
    struct ReceivedEmote {
        uint32_t from = 0;
        RideEmote emote = RideEmote::rideOn;
        Date at;
        bool operator==(const ReceivedEmote&) const = default;
    };
    struct EmoteLog {
        std::map<uint32_t, ReceivedEmote> received; // the latest from each sender
        std::optional<ReceivedEmote> latest;
        bool operator==(const EmoteLog&) const = default;
    };
    struct Session {
        std::map<uint32_t, std::string> names;
        std::map<uint32_t, std::string> countries;
        std::set<uint32_t> rookies;
        EmoteLog emotes;
        bool operator==(const Session&) const = default;
    };

    std::vector<WorldRemoteRider> worldRiders;
    std::optional<double> riderLaneMeters;
    Session session;
    bool operator==(const RideWorldSocial&) const = default;
};

} // namespace tarvik
