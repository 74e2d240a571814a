#pragma once

#include "ride/analysis/RideAnalysis.h"
#include "ride/analysis/RideSeries.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The one-line judgement of a workout ride at the top of its page: a sentence about the
// intervals and up to three facts (share of planned power, the first fade, the heart-rate change
// from the first to the last interval), each with the seconds it refers to.
struct RideVerdict {
    enum class Tone { ok, warning, heartRate };

    struct Fact {
        std::string id; // "plan", "fade" or "hr"
        Tone tone = Tone::ok;
        std::string lead;
        std::string figure; // not localised
        std::string trail;
        std::vector<RideSecondRange> evidence;
        std::optional<int> focus;
        bool operator==(const Fact&) const = default;
    };

    bool allOnTarget = false;
    std::string sentence;
    std::vector<Fact> facts; // plan, fade, heart rate

    // Absent for a ride without work intervals.
    static std::optional<RideVerdict> make(const RideAnalysis& analysis);

    bool operator==(const RideVerdict&) const = default;
};

} // namespace tarvik
