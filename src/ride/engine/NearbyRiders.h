#pragma once

#include <optional>

namespace tarvik {

// Distances between riders of the shared world on one course. Only the gap the keep-together band
// needs lives here so far; the rest of the shared world session comes with it.
struct NearbyRiders {
    NearbyRiders() = delete;

    // remote − local in metres; with a loop length L that is finite and above 0 the difference is
    // folded into one lap, so it lies within −L/2...L/2.
    static double gap(double remote, double local, std::optional<double> loopLength);
};

} // namespace tarvik
