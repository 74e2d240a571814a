/*
 * Formats the peak efforts of the analysis as display rows, in their given order, leaving out the
 * relative figures when the widget is shown small.
 */
#include "ride/page/RidePeakPowerContent.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"

#include <cmath>

namespace tarvik {

RidePeakPowerContent::RidePeakPowerContent(const DeskRideContext& ctx, const RideWidget& widget, std::optional<int> columns)
{
    compact = shownSize(widget, columns) == RideWidgetSize::small;
    const RideAnalysis& a = ctx.analysis;
    for (const auto& p : a.peakEfforts) {
        Effort e;
        e.label = DeskRideFormat::effort(p.seconds);
        e.watts = std::to_string(p.watts);
        e.start = p.start;
        e.end = p.start + p.seconds;
        if (!compact) {
            // Without a positive weight the row omits W/kg, which also avoids dividing by zero.
            if (a.weightKG && *a.weightKG > 0)
                e.perKilo = RideStat::decimal(p.watts / *a.weightKG, 1) + " W/kg";
            // 300 W at an FTP of 250 reads as 120%.
            if (a.ftp && *a.ftp >= 1)
                e.ofFTP = localizedText("%lld%% of FTP", static_cast<long long>(std::round(100.0 * p.watts / *a.ftp)));
        }
        efforts.push_back(std::move(e));
    }
}

} // namespace tarvik
