/*
 * Turns ride data into the marks drawn over the profile chart, as plain values with no state kept
 * between calls. The readout gathers what the series hold at one second and names the step or
 * block around it. Interval badges come from the analysis and are thinned by their x position
 * through a function the caller supplies, so they must be computed again when the chart's width
 * changes. The lit ranges are chosen in seconds by priority, while tidy works on bands in x units,
 * so a conversion from seconds to x lies between the two.
 */
#include "ride/page/RideProfileMarks.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/page/DeskRideContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik {

namespace {

std::string rounded(double v)
{
    return DeskRideFormat::whole(v);
}

// Treats a second outside the series like a missing sample, so series of different lengths can be
// read at the same second.
std::optional<double> at(const std::vector<std::optional<double>>& s, int second)
{
    if (second < 0 || second >= static_cast<int>(s.size()))
        return std::nullopt;
    return s[static_cast<std::size_t>(second)];
}

} // namespace

RideProfileMarks::Readout RideProfileMarks::readout(int second, const DeskRideProfileData& data,
                                                    const std::vector<RideStep>& steps,
                                                    const std::vector<RideBlock>& blocks, const TrainingZoneSet& zones)
{
    Readout out;
    const RideStep* step = RidePageSelection::stepAt(steps, second);
    const auto target = at(data.targets, second);
    if (const auto w = at(data.power, second)) {
        // The share divides the unrounded power by the target, and only in a work step: 243 W
        // against 250 W gives 0.972. A zero target is excluded because it would be the divisor.
        std::optional<RideTargetShare> share;
        if (step && step->kind == RideStep::Kind::work && target && *target != 0)
            share = RideTargetShare {*w / *target};
        out.rows.push_back({RidePageInk::of(RidePageInk::Role::power), StringTable::lookup("Power"), rounded(*w) + " W", share});
    }
    if (const auto hr = at(data.heartRate, second))
        out.rows.push_back({RidePageInk::of(RidePageInk::Role::heartRate), StringTable::lookup("Heart rate"),
                            rounded(*hr) + " bpm", std::nullopt});
    if (const auto c = at(data.cadence, second))
        out.rows.push_back({RidePageInk::of(RidePageInk::Role::cadence), StringTable::lookup("Cadence"),
                            rounded(*c) + " rpm", std::nullopt});
    // The target row depends on the series alone, so it appears even where no step is found.
    if (target)
        out.rows.push_back({RidePageInk::ofZone(zoneIndex(*target, zones)), StringTable::lookup("Target"),
                            rounded(*target) + " W", std::nullopt});
    if (step)
        out.title = step->title();
    else if (const RideBlock* block = RidePageSelection::blockAt(blocks, second))
        out.title = block->title();
    else
        out.title = StringTable::lookup("Ride");
    out.time = rideClockTime(second);
    return out;
}

double RideProfileMarks::readoutY(const DeskRidePlotFrame& frame, std::optional<int> ftp)
{
    // Without an FTP the line falls back to minY and the result is minY + 10. With minY 20 and the
    // FTP line at 12, the lower limit of minY + 8 decides and gives 28.
    const double yFTP = ftp ? frame.y(*ftp) : frame.minY();
    return std::max(frame.minY() + 8, yFTP + 10);
}

std::vector<RideProfileMarks::Marker> RideProfileMarks::markers(const RideAnalysis& analysis,
                                                                const std::function<double(int)>& x)
{
    const auto intervals = analysis.intervals();
    std::vector<Marker> all;
    for (const auto& s : intervals) {
        Marker m;
        m.number = std::to_string(s.number.value_or(0));
        m.second = (s.start + s.end) / 2;
        // A target below 1 W leaves the share empty, which also keeps zero out of the division.
        if (s.kind == RideStep::Kind::work && s.averagePowerWatts && s.targetFromWatts && *s.targetFromWatts >= 1)
            m.share = RideTargetShare {static_cast<double>(*s.averagePowerWatts) / *s.targetFromWatts};
        if (s.fadeFraction)
            m.fade = "\u25BE " + std::to_string(static_cast<long long>(std::round(*s.fadeFraction * 100))) + "%";
        // Multiplies before dividing to keep integer precision: a step from 100 to 400 gives 100 +
        // 300 * 3 / 4 = 325.
        m.fadeStart = s.start + (s.end - s.start) * 3 / 4;
        all.push_back(std::move(m));
    }
    std::vector<Marker> out;
    // The right edge taken by the last kept badge; minus infinity lets the first one through.
    double reach = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Marker m = all[i];
        const double xs = x(m.second);
        // A badge takes 18 to the left of its x and needs a gap of 4. After a bare badge at x =
        // 100 reach is 98, so a following badge below x = 120 is skipped.
        if (xs - 18 < reach + 4)
            continue;
        // Room is measured to the next interval's badge even if that one is skipped later.
        const double room = i + 1 < all.size() ? x(all[i + 1].second) - 18 : std::numeric_limits<double>::infinity();
        bool keep = false;
        if (m.share) {
            const std::string text = std::to_string(static_cast<long long>(std::round(m.share->fraction * 100))) + "%";
            // Estimates 7 per character: 97% at x = 100 ends at 123 and needs room up to 129, so
            // the next badge must stand at 147 or beyond.
            const double end = xs + 2 + 7.0 * static_cast<double>(text.size());
            if (end + 6 <= room) {
                keep = true;
                reach = end;
            }
        }
        // Share and fade go together: a badge with no share, or too little room for it, keeps just
        // its number.
        if (!keep) {
            m.share.reset();
            m.fade.reset();
            reach = xs - 2;
        }
        out.push_back(std::move(m));
    }
    return out;
}

std::optional<std::vector<RideSecondRange>> RideProfileMarks::lit(const std::optional<std::vector<RideSecondRange>>& highlight,
                                                                  const std::optional<RidePageSelection>& selection,
                                                                  const std::optional<RideSecondRange>& dragged, bool tools)
{
    // An engaged highlight wins even when its list is empty, which is not the same as no value. A
    // drag in progress comes next, and the selection counts only with tools on.
    if (highlight)
        return highlight;
    if (dragged)
        return std::vector<RideSecondRange> {*dragged};
    if (tools && selection)
        return std::vector<RideSecondRange> {selection->range};
    return std::nullopt;
}

std::vector<RideProfileMarks::Band> RideProfileMarks::tidy(std::vector<Band> bands)
{
    // The merge below compares a band with the last merged one alone, so the bands must come in
    // ascending order.
    std::stable_sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.lower < b.lower; });
    std::vector<Band> merged;
    for (const auto& b : bands) {
        // Bands 0 to 20 and 30 to 35 are 10 apart and become 0 to 35. Taking the larger upper end
        // keeps a band that lies inside the previous one from shortening it.
        if (!merged.empty() && b.lower - merged.back().upper < 14)
            merged.back().upper = std::max(merged.back().upper, b.upper);
        else
            merged.push_back(b);
    }
    // A single band stays however narrow it is; among several, those under 10 wide are dropped.
    if (merged.size() > 1)
        std::erase_if(merged, [](const Band& b) { return b.upper - b.lower < 10; });
    return merged;
}

} // namespace tarvik
