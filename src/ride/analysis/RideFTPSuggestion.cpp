/*
 * Suggests a higher FTP when heart rate over at least three repeats fell by 5 bpm or more, and
 * gives up at the first condition that fails.
 */
#include "ride/analysis/RideFTPSuggestion.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::optional<RideFTPSuggestion> RideFTPSuggestion::make(std::optional<int> ftp, const std::optional<RideRepeats>& repeats,
                                                         std::optional<double> decoupling)
{
    if (!ftp || *ftp < 1 || !repeats || repeats->repeats.size() < 3)
        return std::nullopt;
    const int first = repeats->repeats.front().heartRateBPM;
    const int last = repeats->repeats.back().heartRateBPM;
    if (first - last < 5 || last <= 0)
        return std::nullopt;
    // Written as a negation so that NaN is refused too.
    if (decoupling && !(std::abs(*decoupling) < 5))
        return std::nullopt;
    // Half the relative change, capped at 5 %: from 160 to 150 bpm at an FTP of 250 W gives 3.3 %
    // and 258 W.
    const double raise = std::min((static_cast<double>(first) / last - 1.0) / 2.0, 0.05);
    const double suggested = std::round(*ftp * (1.0 + raise));
    if (!std::isfinite(suggested) || suggested - *ftp < 3)
        return std::nullopt;
    return RideFTPSuggestion {*ftp, static_cast<int>(suggested), *repeats, decoupling};
}

} // namespace tarvik
