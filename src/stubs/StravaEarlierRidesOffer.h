#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The offer to send earlier rides to Strava. Replaced by the integrations issue.
struct StravaEarlierRidesOffer {
    std::optional<std::vector<std::string>> rides;
    bool answered = false;
    std::optional<std::string> checkedAccount;
    bool sending = false;

    bool operator==(const StravaEarlierRidesOffer&) const = default;
};

} // namespace tarvik
