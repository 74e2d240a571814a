#include "library/desk/DeskZoneBarModel.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"

#include <cmath>
#include <numeric>

namespace tarvik {

DeskZoneBarModel::DeskZoneBarModel(const std::vector<double>& durations, const std::vector<std::string>& names)
{
    const double total = std::accumulate(durations.begin(), durations.end(), 0.0);
    const double divisor = total > 1.0 ? total : 1.0;
    for (std::size_t i = 0; i < durations.size(); ++i) {
        const double seconds = durations[i];
        if (!(seconds >= 1.0))
            continue;
        Segment segment;
        segment.index = static_cast<int>(i);
        segment.seconds = seconds;
        segment.share = seconds / divisor;
        segment.label = localizedTextWithComment("Z%lld", "Training zone chip: Z and the zone number",
                                                 static_cast<long long>(i + 1));
        segment.percent = localizedText("%lld %%", static_cast<long long>(std::round(segment.share * 100.0)));
        const std::string name = names.empty() ? std::string() : names[std::min(i, names.size() - 1)];
        segment.help = localizedText("%@ \u00B7 %@", name, rideClockTime(seconds));
        segments.push_back(std::move(segment));
    }
}

} // namespace tarvik
