#pragma once

#include "foundation/Error.h"

namespace tarvik {

// Strava refuses new connections for now: it lets only a few riders connect a new app until it
// has reviewed it. The backend says so on completing a Strava connection (503, "strava_full").
class StravaError : public Error {
public:
    enum class Kind { capacityFull };
    explicit StravaError(Kind kind = Kind::capacityFull) : errorKind(kind) {}
    Kind kind() const { return errorKind; }
    std::string description() const override
    {
        return "Strava is full for now. It lets only a few riders connect to a new app until it reviews tarvik. Your "
               "rides are saved, and you can add them to Strava yourself from each ride.";
    }

private:
    Kind errorKind;
};

} // namespace tarvik
