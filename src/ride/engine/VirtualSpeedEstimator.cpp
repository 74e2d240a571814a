/*
 * Builds the rider model and solves its power balance for speed by bisection, which works because
 * resistance power rises steadily with speed and so meets the delivered power once.
 */
#include "ride/engine/VirtualSpeedEstimator.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

VirtualSpeedEstimator VirtualSpeedEstimator::forRider(double weightKG)
{
    VirtualSpeedEstimator model;
    // The finite check comes first: clamping would let NaN through and turn infinity into 250.
    model.riderWeightKG = std::isfinite(weightKG) ? std::clamp(weightKG, 35.0, 250.0) : 75.0;
    return model;
}

std::optional<double> VirtualSpeedEstimator::speedKPH(std::optional<int> powerWatts) const
{
    if (!powerWatts)
        return std::nullopt;
    if (*powerWatts <= 0)
        return 0.0;
    const double delivered = drivetrainEfficiency * static_cast<double>(*powerWatts);
    const double rolling = rollingResistance * (riderWeightKG + bikeWeightKG) * 9.80665;
    const double air = airDensity * 0.5 * dragArea;
    const auto resistance = [&](double v) { return rolling * v + v * v * (air * v); };
    double low = 0.0;
    double high = 40.0;
    // 48 halvings shrink the 40 m/s range to about 1.4e-13 m/s.
    for (int i = 0; i < 48; ++i) {
        const double mid = (low + high) / 2.0;
        if (resistance(mid) < delivered)
            low = mid;
        else
            high = mid;
    }
    return (low + high) / 2.0 * 3.6;
}

} // namespace tarvik
