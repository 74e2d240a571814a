/*
 * Keeps the rolling window and the fourth-power total as running sums, from which the averages are
 * read at any time.
 */
#include "training/NormalizedPower.h"

#include <cmath>

namespace tarvik {

void NormalizedPower::step(std::optional<int> entering, std::optional<int> leaving)
{
    // The old value leaves first; otherwise the mean would span 31 seconds. An entering value
    // makes `count` at least 1 before the division.
    if (leaving) {
        sum -= *leaving;
        --count;
    }
    if (entering) {
        sum += *entering;
        ++count;
        const double mean = sum / count;
        const double square = mean * mean;
        fourthPowers += square * square;
        ++terms;
    }
}

std::optional<double> NormalizedPower::watts() const
{
    if (terms <= 0)
        return std::nullopt;
    const double np = std::pow(fourthPowers / terms, 0.25);
    return std::isfinite(np) ? np : 0.0;
}

std::optional<int> NormalizedPower::wholeWatts() const
{
    const auto np = watts();
    if (!np)
        return std::nullopt;
    return static_cast<int>(std::round(*np));
}

} // namespace tarvik
