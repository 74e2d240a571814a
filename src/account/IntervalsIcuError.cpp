#include "account/IntervalsIcuError.h"

namespace tarvik {

std::string IntervalsIcuError::description() const
{
    switch (errorKind) {
    case Kind::refused: return refusal;
    case Kind::notConnected: return "Not connected to Intervals.icu.";
    case Kind::invalidResponse: return "Intervals.icu returned data this app could not read.";
    case Kind::noStructuredWorkout: return "This planned workout has no structured steps to ride.";
    }
    return {};
}

} // namespace tarvik
