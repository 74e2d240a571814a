#pragma once

#include "account/AthleteProfileField.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The integration kinds, their backend provider ids and the few texts the profile import needs.
// Replaced by the integrations issue.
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

// "strava", "intervals", "appleHealth", "discord", "trainingpeaks".
inline std::string rawValue(RideIntegration kind)
{
    return kind == RideIntegration::appleHealth ? "appleHealth" : provider(kind).value_or("");
}

// The service's display name; also the source of the zone sets imported from it.
inline std::string title(RideIntegration kind)
{
    switch (kind) {
    case RideIntegration::strava: return "Strava";
    case RideIntegration::intervals: return "Intervals.icu";
    case RideIntegration::appleHealth: return "Apple Health";
    case RideIntegration::discord: return "Discord";
    case RideIntegration::trainingPeaks: return "TrainingPeaks";
    }
    return {};
}

// Where the time of the last profile import from the service is kept in the rider's settings.
inline std::string profilePulledKey(RideIntegration kind)
{
    return rawValue(kind) + "_profile_pulled_v1";
}

// Shown when nobody is signed in; Apple Health, which needs no account, has none.
inline std::optional<std::string> signInNote(RideIntegration kind)
{
    if (kind == RideIntegration::appleHealth)
        return std::nullopt;
    return "Sign in to tarvik to connect " + title(kind) + ".";
}

// The profile fields the service offers, in import order.
inline std::vector<AthleteProfileField> profileFields(RideIntegration kind)
{
    using F = AthleteProfileField;
    switch (kind) {
    case RideIntegration::intervals: return {F::ftp, F::weight, F::maxHeartRate, F::birthday, F::zones};
    case RideIntegration::trainingPeaks: return {F::ftp, F::weight, F::maxHeartRate, F::zones};
    default: return {};
    }
}

} // namespace tarvik
