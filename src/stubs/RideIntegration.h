#pragma once

#include <optional>
#include <string>

namespace tarvik {

// The integration kinds and their backend provider ids. Replaced by the integrations issue.
enum class RideIntegration { strava, intervals, appleHealth, discord, trainingPeaks };

inline std::optional<std::string> provider(RideIntegration kind)
{
    switch (kind) {
    case RideIntegration::strava: return "strava";
    case RideIntegration::intervals: return "intervals";
    case RideIntegration::appleHealth: return std::nullopt;
    case RideIntegration::discord: return "discord";
    case RideIntegration::trainingPeaks: return "trainingpeaks";
    }
    return std::nullopt;
}

} // namespace tarvik
