#pragma once

#include "foundation/Date.h"
#include "ride/analysis/RideAnalysis.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The work intervals of one ride in three numbers: the most frequent target, the time-weighted
// heart rate of the intervals at it, and their seconds.
struct RideWorkFigures {
    int target = 0;
    int bpm = 0;
    int seconds = 0;

    // The same work: targets within 2 W and durations within 10 % of the longer one.
    bool repeats(const RideWorkFigures& other) const;

    bool operator==(const RideWorkFigures&) const = default;
};

// The viewed ride and up to three earlier rides of the same workout with their work heart rates.
struct RideRepeats {
    struct Repeat {
        std::string rideID;
        Date date;
        int heartRateBPM = 0;
        bool operator==(const Repeat&) const = default;
    };

    struct Pace {
        int last = 0;      // fall from the previous repeat to this ride
        double before = 0; // average fall per repeat before that
        bool operator==(const Pace&) const = default;
    };

    std::vector<Repeat> repeats; // 2 to 4, oldest first, the viewed ride last
    int targetWatts = 0;

    // Absent without work steps that carry a target and a heart rate.
    static std::optional<RideWorkFigures> workHeartRate(const RideAnalysis& analysis);
    // Absent with fewer than 3 repeats; positive values mean the heart rate fell.
    std::optional<Pace> pace() const;

    bool operator==(const RideRepeats&) const = default;
};

} // namespace tarvik
