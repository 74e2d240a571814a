#pragma once

namespace tarvik {

// Rolling state of normalized power: the 30-entry window as a running sum and the fourth powers
// of its averages.
struct NormalizedPower {
    double sum = 0;        // power inside the window
    int count = 0;         // values inside the window
    double fourthPowers = 0;
    int terms = 0;

    bool operator==(const NormalizedPower&) const = default;
};

} // namespace tarvik
