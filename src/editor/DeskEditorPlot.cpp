/*
 * Maps seconds and FTP fractions to points and cuts blocks into coloured pieces for drawing.
 * Scale::live() derives the total and the ceiling from the drafts; k() and span() turn these into
 * points per second and plot height, and x() and y() build on them. pieces(), outline() and
 * dropX() go through this mapping, so the drawn shapes, the selection frame and the drop mark
 * agree. The plot holds plain values, which lets a drag keep an old copy with its scale.
 */
#include "editor/DeskEditorPlot.h"

#include "editor/DeskSegment.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

DeskEditorPlot::Scale DeskEditorPlot::Scale::live(const std::vector<BlockDraft>& drafts)
{
    double total = 0;
    double peak = 0;
    for (const BlockDraft& draft : drafts) {
        total += draft.blockDuration();
        peak = std::max(peak, peakPower(draft));
    }
    Scale scale;
    scale.total = total <= 1800 ? 1800 : total;
    scale.ceiling = drafts.empty() ? 1.22 : peak * 1.22;
    // The floor also covers an empty list. A peak of 1.0 gives 1.22 and is raised to 1.3, one of
    // 1.2 gives 1.464 and stays. The result is thus above zero, which y() needs as its divisor.
    if (scale.ceiling < 1.3)
        scale.ceiling = 1.3;
    return scale;
}

double DeskEditorPlot::peakPower(const BlockDraft& draft)
{
    switch (draft.kind) {
    case EditableBlockKind::steady: return draft.powerFTP;
    case EditableBlockKind::ramp: return std::max(draft.powerLowFTP, draft.powerHighFTP);
    case EditableBlockKind::interval: return std::max(draft.onPowerFTP, draft.offPowerFTP);
    case EditableBlockKind::freeRide: return 0.5;
    }
    return 0.5;
}

int DeskEditorPlot::zoneIndex(double watts, const TrainingZoneSet& zones)
{
    const std::vector<double> bounds = zones.boundaries();
    // Takes the first boundary above the watts, so the boundaries must ascend; a value equal to a
    // boundary belongs to the zone after it.
    for (std::size_t i = 0; i < bounds.size(); ++i)
        if (bounds[i] > watts)
            return static_cast<int>(i);
    return static_cast<int>(zones.upperBounds.size());
}

double DeskEditorPlot::plotWidth() const
{
    return std::max(width - leftGutter, 1.0);
}

double DeskEditorPlot::k() const
{
    const double divisor = scale.total <= 1 ? 1 : scale.total;
    return plotWidth() / divisor;
}

double DeskEditorPlot::x(double t) const
{
    return leftGutter + k() * t;
}

double DeskEditorPlot::time(double px) const
{
    // A point inside the gutter counts as time 0. There is no upper limit: a point right of the
    // plot gives a time past the total.
    return std::max(px - leftGutter, 0.0) / k();
}

double DeskEditorPlot::base() const
{
    return std::max(height - bottomBand, lowestBase);
}

double DeskEditorPlot::span() const
{
    return std::max(base() - topMargin, 1.0);
}

double DeskEditorPlot::y(double power) const
{
    // Nothing is clamped, so a power above the ceiling lands above the top margin. That can happen
    // while a plot with a frozen scale is in use.
    return base() - span() * power / scale.ceiling;
}

std::vector<double> DeskEditorPlot::gridLines() const
{
    std::vector<double> lines;
    for (const double g : {0.5, 1.0, 1.5})
        if (g < scale.ceiling)
            lines.push_back(g);
    return lines;
}

std::vector<int> DeskEditorPlot::minuteTicks() const
{
    const int m = static_cast<int>(scale.total / 60);
    // The whole minutes are cut down first: 6060 s are 101 minutes, which gives steps of 20 and a
    // last tick at 100.
    const int step = m <= 40 ? 5 : m <= 100 ? 10 : 20;
    std::vector<int> ticks;
    for (int t = 0; t <= m; t += step)
        ticks.push_back(t);
    return ticks;
}

std::vector<DeskProfilePiece> DeskEditorPlot::pieces(const DeskPlacedBlock& block, int ftp,
                                                     const TrainingZoneSet& zones) const
{
    const std::vector<DeskSegment> segments = block.draft.deskSegments();
    std::vector<DeskProfilePiece> out;
    const double s = block.start;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const DeskSegment& segment = segments[i];
        // The outer edges of a block are inset by 1.5 pt and the joints between its segments by
        // 0.5 pt, which leaves gaps of 3 pt between blocks and 1 pt within one.
        const double x0 = x(s + segment.start) + (i == 0 ? 1.5 : 0.5);
        const double x1 = x(s + segment.end) - (i + 1 == segments.size() ? 1.5 : 0.5);
        // The insets can use up a narrow segment. A lone segment 3 pt wide ends with x0 equal to
        // x1 and is skipped, as drawing it would give an empty or reversed piece.
        if (!(x0 < x1))
            continue;
        if (!segment.low || !segment.high) {
            out.push_back({std::nullopt, x0, x1, y(0.5), y(0.5)});
            continue;
        }
        const double low = *segment.low;
        const double high = *segment.high;
        const double lowWatts = low * ftp;
        const double highWatts = high * ftp;
        const std::vector<double> fractions = zoneFractions(lowWatts, highWatts, zones);
        for (std::size_t j = 0; j + 1 < fractions.size(); ++j) {
            const double f = fractions[j];
            const double g = fractions[j + 1];
            // Zone changes lie at the ends of a piece, where the index could fall on either side.
            // The middle is clearly inside one zone, for rising and falling ramps alike.
            const double mid = lowWatts + (highWatts - lowWatts) * (f + g) / 2;
            out.push_back({zoneIndex(mid, zones), x0 + (x1 - x0) * f, x0 + (x1 - x0) * g, y(low + (high - low) * f),
                           y(low + (high - low) * g)});
        }
    }
    return out;
}

DeskEditorPlot::Outline DeskEditorPlot::outline(const DeskPlacedBlock& block) const
{
    const double d = block.draft.blockDuration();
    const double left = x(block.start) + 1.5;
    const double right = x(block.start + d) - 1.5;
    const double top = y(peakPower(block.draft));
    // The frame leaves 4 pt at the sides and below the base line, and 28 pt above the top, with
    // the label's centre half-way up that space. The width stays at least 1 for very narrow
    // blocks.
    return {left - 4, top - 28, std::max(right - left + 8, 1.0), base() - top + 32, (left + right) / 2, top - 14};
}

double DeskEditorPlot::dropX(int slot, const std::vector<DeskPlacedBlock>& items) const
{
    if (slot <= 0 || items.empty())
        return leftGutter;
    // Slot n lies at the end of block n − 1, and a slot past the list means the end of the last
    // block. The early return above keeps the index from going below 0.
    const DeskPlacedBlock& last = items[static_cast<std::size_t>(std::min<int>(slot, static_cast<int>(items.size())) - 1)];
    return leftGutter + k() * (last.start + last.draft.blockDuration());
}

} // namespace tarvik
