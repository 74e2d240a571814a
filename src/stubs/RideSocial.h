#pragma once

#include "foundation/Date.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// The ride presence over the shared world session, as the ride's world reads it: the other
// riders with their names, countries, rookies and emotes, and the local rider's start lane.
// Stand-in until the shared world session issue, whose observable `RideSocial` and
// `WorldSession` replace this plain record; the app has none yet, so its rides are alone.
enum class RideEmote { rideOn, wave, fire, strong, tough, gg };

struct RideSocial {
    struct WorldRider {
        uint32_t id = 0; // low 24 bits: the session's rider identifier
        double distanceMeters = 0;
        double speedMetersPerSecond = 0;
        double cadenceRPM = 0;
        bool paused = false;
        bool standing = false;
        std::optional<double> laneMeters;
    };
    struct ReceivedEmote {
        uint32_t from = 0;
        RideEmote emote = RideEmote::rideOn;
        Date at;
    };
    struct EmoteLog {
        std::map<uint32_t, ReceivedEmote> received; // the latest from each sender
        std::optional<ReceivedEmote> latest;
    };
    struct Session {
        std::map<uint32_t, std::string> names;
        std::map<uint32_t, std::string> countries;
        std::set<uint32_t> rookies;
        EmoteLog emotes;
    };

    std::vector<WorldRider> worldRiders;
    std::optional<double> riderLaneMeters;
    Session session;
};

} // namespace tarvik
