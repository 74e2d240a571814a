/*
 * Merges earlier power curves into one best curve and finds where a ride beats it, matching points
 * by their exact duration in seconds.
 */
#include "ride/analysis/RidePowerCurveComparison.h"

#include <algorithm>
#include <map>

namespace tarvik {

std::vector<RideCurvePoint> RidePowerCurveComparison::envelope(const std::vector<std::vector<RideCurvePoint>>& curves)
{
    std::map<int, double> best;
    for (const auto& curve : curves)
        for (const auto& p : curve) {
            // Leaves an existing entry alone, so the maximum builds up across curves; 250 W then
            // 240 W at 60 s stays 250.
            auto [it, added] = best.try_emplace(p.seconds, 0.0);
            it->second = std::max(it->second, p.watts);
        }
    std::vector<RideCurvePoint> out;
    out.reserve(best.size());
    for (const auto& [seconds, watts] : best)
        out.push_back({seconds, watts});
    return out;
}

std::optional<RideCurvePoint> RidePowerCurveComparison::newBest() const
{
    // Walking backwards finds the longest duration first only if ride is ordered shortest first.
    // Equal watts are no new best, nor is a duration that best lacks.
    for (auto it = ride.rbegin(); it != ride.rend(); ++it) {
        const auto found = std::find_if(best.begin(), best.end(), [&](const RideCurvePoint& p) { return p.seconds == it->seconds; });
        if (found != best.end() && found->watts < it->watts)
            return *it;
    }
    return std::nullopt;
}

} // namespace tarvik
