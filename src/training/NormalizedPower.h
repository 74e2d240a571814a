#pragma once

#include <cstddef>
#include <optional>

namespace tarvik {

// Normalized power of per-second powers: the fourth root of the mean fourth power of the rolling
// 30-second average. The window counts seconds, not values: a second without power adds no term
// and leaves nothing to drop 30 seconds later, and a zero is a value like any other. Under 30
// seconds the window holds what there is. Kept as running sums, so a live ride pays per second.
struct NormalizedPower {
    static constexpr std::size_t window = 30;

    double sum = 0; // power inside the window
    int count = 0;  // values inside the window
    double fourthPowers = 0;
    int terms = 0;

    // One second: its power, and the power of the second `window` places back that leaves the
    // window (none inside the first window).
    void step(std::optional<int> entering, std::optional<int> leaving);
    // None before the first power value; 0 when the sums ran out of range.
    std::optional<double> watts() const;
    // The same in whole watts.
    std::optional<int> wholeWatts() const;

    // Over a whole series, `power(element)` giving each second's power.
    template<class Series, class Power>
    static NormalizedPower of(const Series& series, Power power)
    {
        NormalizedPower np;
        for (std::size_t i = 0; i < series.size(); ++i)
            np.step(power(series[i]), i >= window ? power(series[i - window]) : std::nullopt);
        return np;
    }

    bool operator==(const NormalizedPower&) const = default;
};

} // namespace tarvik
