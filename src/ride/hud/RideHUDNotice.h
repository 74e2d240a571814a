#pragma once

#include <optional>
#include <string>

namespace tarvik {

// The one notice the banner shows: an error, a workout cue, a topped climb or the dropped trainer.
// The climb-top card carries its own summary; here it is only the case.
struct RideHUDNotice {
    enum class Kind { error, cue, climbTop, trainerDropped };
    Kind kind = Kind::cue;
    std::string text; // error and cue

    std::optional<std::string> message() const
    {
        switch (kind) {
        case Kind::error:
        case Kind::cue: return text;
        case Kind::trainerDropped: return std::string("Trainer disconnected. Ride paused.");
        case Kind::climbTop: return std::nullopt;
        }
        return std::nullopt;
    }
    friend bool operator==(const RideHUDNotice&, const RideHUDNotice&) = default;
};

} // namespace tarvik
