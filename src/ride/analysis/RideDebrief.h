#pragma once

#include "ride/analysis/RideAnalysis.h"
#include "ride/analysis/RideRepeats.h"
#include "ride/recording/RideSummary.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarvik {

// The coach's short read of a ride, written by fixed rules: at most three claims (a heart-rate
// trend across repeats, the first faded interval, heart-rate drift), each split into a lead, a
// linked text and a trail so the page can link the middle to its evidence.
struct RideDebrief {
    struct Fade {
        RideStep step;
        int watts = 0;              // last-quarter average power, 0 without power there
        std::optional<int> cadence; // last-quarter average cadence
        bool operator==(const Fade&) const = default;
    };

    struct Claim {
        // The repeats, the faded step, or the ride's decoupling in percent.
        using Evidence = std::variant<RideRepeats, Fade, double>;

        int id = 0; // 1-based position
        std::string lead;
        std::string linked;
        std::string trail;
        Evidence evidence;
        bool operator==(const Claim&) const = default;
    };

    std::vector<Claim> claims;        // trend, fade, drift; each at most once
    std::optional<std::string> basis; // "From 3 repeats of this workout"

    // Absent when no rule fires.
    static std::optional<RideDebrief> make(const CompletedRide& ride, const RideAnalysis& analysis,
                                           const std::optional<RideRepeats>& repeats);

    // The text of a repeat's date: the day and the abbreviated month in the display locale. The
    // app installs one that follows its locale; without one it is English ("12 Mar").
    using DateText = std::function<std::string(Date)>;
    static void setDateTextProvider(DateText provider);
    static std::string dateText(Date date);

    bool operator==(const RideDebrief&) const = default;
};

} // namespace tarvik
