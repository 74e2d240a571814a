#pragma once

#include "ride/analysis/RideFTPSuggestion.h"
#include "ride/analysis/RideWidget.h"

#include <optional>
#include <string>

namespace tarvik {

// What the FTP suggestion widget shows: the current FTP and the proposal, the heart-rate and
// decoupling evidence lines, the accept button's title and, outside a small widget, what
// today's reps would be at the proposed FTP.
struct RideFTPSuggestionContent {
    std::string current;                   // "250"
    std::string suggested;                 // "257"
    std::string heartRate;                 // "Heart rate on the 200 W reps: 152 → 141 bpm since 5 Mar"
    std::optional<std::string> decoupling; // "Pw:HR decoupling 3.3% today, steady"
    std::string accept;                    // "Accept 257 W"
    std::optional<std::string> closing;

    RideFTPSuggestionContent(const RideFTPSuggestion& suggestion, RideWidgetSize size);

    // The reps' watts at the proposed FTP, rounded half away from zero.
    static long long scaledWatts(const RideFTPSuggestion& suggestion);
};

} // namespace tarvik
