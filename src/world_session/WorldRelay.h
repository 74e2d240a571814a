#pragma once

#include "world_session/RideEmote.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the app sends to the world relay, as compact JSON text frames, and the fixed numbers of
// the exchange. A value that cannot be written (a non-finite number, a text that is not UTF-8)
// gives no frame.
struct WorldRelay {
    static constexpr int protocol = 1;
    static constexpr int goingAway = 1001;    // every close by the app
    static constexpr int sessionEnded = 4401; // the relay ended the rider's session
    static constexpr std::size_t maxEmoteRecipients = 20;

    struct Position {
        double distance = 0;
        double speed = 0;
        double cadence = 0;
        bool paused = false;
        std::optional<std::string> country; // written as null when absent
        std::optional<double> wattsPerKG;   // written as null when absent
        bool warmUp = false;                // "w": true only while warming up, else left out
        std::optional<double> stamp;        // "st", relay milliseconds, only while an event clock runs
    };
    static std::optional<std::string> position(const Position& position);
    static std::optional<std::string> timeProbe(double clientMilliseconds);
    static std::optional<std::string> emote(const std::vector<uint32_t>& to, RideEmote emote);
};

} // namespace tarvik
