/*
 * Scales a segment list into a width by height box in two passes: the first finds the peak power
 * that sets the vertical scale, the second turns each segment into a slope, or a dash when a power
 * is absent.
 */
#include "editor/DeskSilhouette.h"

#include "editor/DeskEditorPlot.h"

#include <algorithm>

namespace tarvik {

DeskSilhouette::DeskSilhouette(const std::vector<DeskSegment>& segments, int ftp, const TrainingZoneSet& zones,
                               double width, double height)
{
    if (segments.empty())
        return;
    const double end = segments.back().end;
    // At least 1, so a zero-length list doesn't divide by zero.
    const double span = end <= 1 ? 1 : end;
    double peak = 0;
    bool any = false;
    for (const DeskSegment& segment : segments)
        if (segment.low && segment.high) {
            peak = std::max({peak, *segment.low, *segment.high});
            any = true;
        }
    const double top = any ? std::max(peak * 1.05, 1.3) : 1.3;
    for (const DeskSegment& segment : segments) {
        // The insets leave a gap of 1.2 between neighbours; a segment no wider than that is
        // skipped.
        const double x0 = segment.start * width / span + 0.6;
        const double x1 = segment.end * width / span - 0.6;
        if (!(x1 > x0))
            continue;
        if (!segment.low || !segment.high) {
            dashes.push_back({x0, x1, height - 8});
            continue;
        }
        // y runs downward: power 0 lands on `height`, `top` on 0.
        slopes.push_back({x0, x1, (1 - *segment.low / top) * height, (1 - *segment.high / top) * height,
                          DeskEditorPlot::zoneIndex(*segment.low * ftp, zones),
                          DeskEditorPlot::zoneIndex(*segment.high * ftp, zones)});
    }
}

} // namespace tarvik
