#include "ride/hud/DeskWorkoutProfile.h"

#include "training/WorkoutChartCeiling.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

using Kind = DeskWorkoutProfile::PathStep::Kind;

int zoneOf(double watts, const TrainingZoneSet& zones)
{
    const auto bounds = zones.boundaries();
    for (std::size_t i = 0; i < bounds.size(); ++i)
        if (bounds[i] > watts)
            return static_cast<int>(i);
    return static_cast<int>(zones.upperBounds.size());
}

} // namespace

DeskWorkoutProfile::Drawing DeskWorkoutProfile::draw(double W, double H) const
{
    Drawing d;
    d.duration = std::max(schedule.total, 1.0);
    d.ceiling = chartCeiling(schedule, bias);
    const double P = axis ? H - 18 : H;
    d.plotHeight = P;
    auto x = [&](double t) { return W * t / d.duration; };
    auto y = [&](double f) { return P * (1 - f / d.ceiling); };

    for (const auto& seg : schedule.segments) {
        double alpha = 1;
        if (highlight) {
            const bool overlaps = std::ranges::any_of(*highlight, [&](const auto& r) {
                return seg.start < seg.end && r.first < r.second && seg.start < r.second && r.first < seg.end;
            });
            alpha = overlaps ? 1 : 0.35;
        }
        if (!seg.startPowerFTP || !seg.endPowerFTP) {
            d.freeRides.push_back({x(seg.start), x(seg.end), P - 2, alpha});
            continue;
        }
        const double s = bias * *seg.startPowerFTP;
        const double e = bias * *seg.endPowerFTP;
        const double ws = s * ftp, we = e * ftp;
        const auto split = zoneFractions(ws, we, zones);
        const std::size_t pieces = split.size() < 2 ? 0 : split.size() - 1;
        for (std::size_t k = 0; k < pieces; ++k) {
            const double lo = split[k], hi = split[k + 1];
            const bool first = k == 0, last = k + 1 == pieces;
            Block b;
            b.alpha = alpha;
            b.zone = zoneOf(ws + (we - ws) * (lo + hi) / 2, zones);
            double xl = x(seg.start + (seg.end - seg.start) * lo);
            double xr = x(seg.start + (seg.end - seg.start) * hi);
            const double yl = y(s + (e - s) * lo), yr = y(s + (e - s) * hi);
            if (!solid) {
                b.path = {{Kind::move, {xl, P}, {}}, {Kind::line, {xl, yl}, {}}, {Kind::line, {xr, yr}, {}}, {Kind::line, {xr, P}, {}}};
            } else {
                const double inset = std::min(0.12 * (xr - xl), 1.0);
                if (first) xl += inset;
                if (last) xr -= inset;
                if (pieces == 1 && xr - xl < 2) {
                    const double mid = (xl + xr) / 2;
                    xl = mid - 1;
                    xr = mid + 1;
                }
                const double r = std::min((xr - xl) / 2, 3.0);
                b.path.push_back({Kind::move, {xl, P}, {}});
                if (first) {
                    b.path.push_back({Kind::line, {xl, yl + r}, {}});
                    b.path.push_back({Kind::quad, {xl + r, yl}, {xl, yl}});
                } else {
                    b.path.push_back({Kind::line, {xl, yl}, {}});
                }
                // Inner pieces reach 0.3 pt into the next one so no hairline shows between them.
                const double right = last ? xr : xr + 0.3;
                if (last) {
                    b.path.push_back({Kind::line, {xr - r, yr}, {}});
                    b.path.push_back({Kind::quad, {xr, yr + r}, {xr, yr}});
                } else {
                    b.path.push_back({Kind::line, {right, yr}, {}});
                }
                b.path.push_back({Kind::line, {right, P}, {}});
            }
            b.top0 = {xl, yl};
            b.top1 = {xr, yr};
            b.gradientTop = std::min(yl, yr);
            d.blocks.push_back(std::move(b));
        }
    }

    if (ftpLine) {
        d.ftpLineY = P * (1 - 1 / d.ceiling);
        if (ftpLabel)
            d.ftpLabel = Label {*ftpLabel, {W, *d.ftpLineY - 9}};
    }
    if (axis) {
        const int minutes = static_cast<int>(d.duration / 60);
        const int step = minutes <= 100 ? 10 : 20;
        for (int t = 0; t <= minutes; t += step)
            d.axis.push_back({std::to_string(t) + "\u2032", {W * t * 60 / d.duration, P + 11}});
    }
    return d;
}

} // namespace tarvik
