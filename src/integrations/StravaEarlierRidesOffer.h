#pragma once

#include "integrations/StravaEarlierRides.h"

#include <optional>
#include <string>

namespace tarvik {

// The offer to send earlier rides to Strava while the app runs: the backfill last fetched for the
// account (`checkedAccount`), whether the rider answered since it was last cleared, and whether an
// answer is on its way. Kept by the account model only, never on disk.
struct StravaEarlierRidesOffer {
    std::optional<StravaEarlierRides> rides;
    bool answered = false;
    std::optional<std::string> checkedAccount;
    bool sending = false;

    bool operator==(const StravaEarlierRidesOffer&) const = default;
};

} // namespace tarvik
