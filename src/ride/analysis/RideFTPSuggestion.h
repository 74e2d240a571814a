#pragma once

#include "ride/analysis/RideRepeats.h"

#include <optional>

namespace tarvik {

// A modest raise of the FTP, proposed when the heart rate on the same work fell clearly over at
// least three repeats and did not drift.
struct RideFTPSuggestion {
    int current = 0;
    int suggested = 0;
    RideRepeats repeats;
    std::optional<double> decoupling; // percent

    // Half of (first / last heart rate − 1), capped at 5 %; absent when the fall is under 5 bpm,
    // the drift is 5 % or more either way, or the raise is under 3 W.
    static std::optional<RideFTPSuggestion> make(std::optional<int> ftp, const std::optional<RideRepeats>& repeats,
                                                 std::optional<double> decoupling);

    bool operator==(const RideFTPSuggestion&) const = default;
};

} // namespace tarvik
