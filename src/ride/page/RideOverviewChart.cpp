/*
 * Works out the scales of the overview chart once from the records, then maps watts, beats and
 * seconds to canvas points for drawing and for the pointer. The constructor numbers the records 1,
 * 2, 3 and so on, and the nearest-second search in readout relies on that ascending order. Drawing
 * and the pointer dots share powerY and heartRateY, so a dot sits on the same scale as its line. A
 * pointer position goes through timeAt first; dots and readout take the resulting time.
 */
#include "ride/page/RideOverviewChart.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideTraceSampling.h"
#include "ride/engine/RideScrubReadout.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Joins the runs end to end, so a break between two runs remains only as a jump in elapsed. The
// list is built anew each time dots or readout asks for a reading.
template<class Run>
std::vector<RideScrubReadout::Point> flattened(const std::vector<Run>& runs, auto value)
{
    std::vector<RideScrubReadout::Point> out;
    for (const auto& run : runs)
        for (const auto& p : run)
            out.push_back({p.elapsed, static_cast<double>(value(p))});
    return out;
}

// Halves round away from zero: 91.5 and 91.6 both give 92.
long long whole(double v)
{
    return std::lround(v);
}

} // namespace

RideOverviewChart::RideOverviewChart(const std::vector<RideRecord>& given, TrainingZoneSet zoneSet, std::optional<Workout> workout)
    // The traces count the records a second apart where they lie: no re-timed copy of the ride.
    : zones(std::move(zoneSet)), power(given, RideRunTiming::counted), heartRate(given, RideRunTiming::counted)
{
    seconds.reserve(given.size());
    for (std::size_t i = 0; i < given.size(); ++i)
        seconds.push_back({static_cast<double>(i + 1), given[i].targetWatts, given[i].sample.cadenceRPM});
    // One recorded target anywhere in the ride is enough to drop the plan; the two sources are not
    // mixed.
    const bool recordedTargets = std::any_of(seconds.begin(), seconds.end(), [](const Second& r) { return r.targetWatts.has_value(); });
    if (!recordedTargets)
        plan = std::move(workout);
    // An empty ride gets a total of 1, which keeps the division by total in draw defined.
    total = seconds.empty() ? 1.0 : std::max(seconds.back().elapsed, 1.0);
    ftp = zones.reference ? static_cast<double>(*zones.reference) : 0.0;
    for (const auto& r : seconds)
        if (r.targetWatts)
            peakTarget = std::max(peakTarget, static_cast<double>(*r.targetWatts));
    // targets reads seconds, zones and plan, so this has to run after all three are set. The
    // plan's peak is taken from 240 slices of it.
    if (plan)
        for (const auto& t : targets(240))
            if (t)
                peakTarget = std::max(peakTarget, *t);
    // The floor of 100 keeps the divisor in powerY above zero: a peak of 80 W with an FTP of 60 W
    // gives 84.8, which is raised to 100.
    ceiling = std::max(1.06 * std::max({ftp, peakTarget, static_cast<double>(power.maximumWatts)}), 100.0);
    // Without the minimum, a nearly constant heart rate would be stretched over the full band, and
    // a constant one could divide by zero.
    heartRateSpan = std::max(static_cast<double>(heartRate.upperBPM - heartRate.lowerBPM), 30.0);
}

std::vector<std::optional<double>> RideOverviewChart::targets(int slices) const
{
    // A plan needs the reference to become watts. Without it the recorded targets are used, and
    // these are empty whenever a plan was kept, so no blocks come out.
    if (plan && zones.reference)
        return plannedTargets(*plan, *zones.reference, seconds.empty() ? 0.0 : seconds.back().elapsed, slices);
    return recordedTargetsOf(seconds, slices);
}

double RideOverviewChart::powerY(double watts, double height) const
{
    const double ratio = watts / ceiling;
    if (ratio < 0)
        return height;
    return height * (1 - std::min(ratio, 1.0));
}

double RideOverviewChart::heartRateY(double bpm, double height) const
{
    // The line keeps between 8 and 92 percent of the height. With a lower bound of 120 and a span
    // of 30, 135 bpm gives 0.92 - 0.84 * 0.5 = 0.5, the middle of the canvas.
    const double r = (bpm - heartRate.lowerBPM) / heartRateSpan;
    if (r < 0)
        return 0.92 * height;
    return height * (0.92 - 0.84 * std::min(r, 1.0));
}

int RideOverviewChart::zoneOf(double watts) const
{
    // The comparison is strict, so a value equal to a boundary moves on to the next zone.
    const auto bounds = zones.boundaries();
    for (std::size_t j = 0; j < bounds.size(); ++j)
        if (watts < bounds[j])
            return static_cast<int>(j);
    return static_cast<int>(zones.upperBounds.size());
}

RideOverviewChart::Drawing RideOverviewChart::draw(double width, double height, double scale) const
{
    Drawing d;
    const double s = width / 3;
    // One slice takes 3 points: a 3600 s ride on 300 points gives 100 slices of 36 s. Under 3
    // points the whole ride is one slice.
    const double perSlice = s >= 1 ? total / s : total;
    const int asked = std::max(static_cast<int>(s), 1);
    const auto slices = targets(asked);
    const double snap = std::max(scale, 1.0);
    // Divides by the number of slices returned rather than asked for, so the blocks fit the width
    // either way.
    const double sliceWidth = width / std::max<double>(static_cast<double>(slices.size()), 1.0);
    for (std::size_t i = 0; i < slices.size(); ++i) {
        if (!slices[i])
            continue;
        const double left = std::round(sliceWidth * static_cast<double>(i) * snap) / snap;
        const double right = std::round(sliceWidth * static_cast<double>(i + 1) * snap) / snap;
        if (left < right)
            d.blocks.push_back({left, right, powerY(*slices[i], height), zoneOf(*slices[i])});
    }
    if (ftp > 0)
        d.ftpY = powerY(ftp, height);
    // Buckets last as long as a slice but at least 3 s: a 60 s ride on 300 points has slices of
    // 0.6 s and still uses 3 s.
    const double smoothing = std::max(perSlice, 3.0);
    const auto x = [&](double t) { return width * std::clamp(t / total, 0.0, 1.0); };
    for (const auto& run : heartRate.runs) {
        std::vector<RideChartPoint> points;
        for (const auto& p : run)
            points.push_back({p.elapsed, static_cast<double>(p.bpm)});
        Line line;
        for (const auto& p : chartBuckets(points, smoothing))
            line.push_back({x(p.elapsed), heartRateY(p.value, height)});
        d.heartRate.push_back(std::move(line));
    }
    for (const auto& run : power.runs) {
        std::vector<RideChartPoint> points;
        for (const auto& p : run)
            points.push_back({p.elapsed, static_cast<double>(p.watts)});
        Line line;
        for (const auto& p : chartBuckets(points, smoothing))
            line.push_back({x(p.elapsed), powerY(p.value, height)});
        d.power.push_back(std::move(line));
    }
    return d;
}

double RideOverviewChart::timeAt(double x, double width) const
{
    // A width under 1 counts as 1, which avoids dividing by zero before the canvas has a size.
    return std::clamp(total * x / std::max(width, 1.0), 0.0, total);
}

std::vector<std::pair<std::string, double>> RideOverviewChart::dots(double t, double height) const
{
    std::vector<std::pair<std::string, double>> out;
    if (const auto w = RideScrubReadout::reading(t, flattened(power.runs, [](const auto& p) { return p.watts; })))
        out.emplace_back("power", powerY(*w, height));
    if (const auto b = RideScrubReadout::reading(t, flattened(heartRate.runs, [](const auto& p) { return p.bpm; })))
        out.emplace_back("heartRate", heartRateY(*b, height));
    return out;
}

std::vector<RideOverviewChart::Item> RideOverviewChart::readout(double t) const
{
    std::vector<Item> items;
    if (const auto w = RideScrubReadout::reading(t, flattened(power.runs, [](const auto& p) { return p.watts; })))
        items.push_back({StringTable::lookup("Power"), std::to_string(whole(*w)) + " W", "power", 0});
    if (const auto b = RideScrubReadout::reading(t, flattened(heartRate.runs, [](const auto& p) { return p.bpm; })))
        items.push_back({StringTable::lookup("Heart rate"), std::to_string(whole(*b)) + " bpm", "heartRate", 0});
    // The search below steps back from the end, which needs at least one element.
    if (seconds.empty())
        return items;
    // The nearest second: the first not before t against the one before it, a tie to the earlier.
    const auto after = std::lower_bound(seconds.begin(), seconds.end(), t,
                                        [](const Second& r, double time) { return r.elapsed < time; });
    auto nearest = after == seconds.end() ? std::prev(after) : after;
    if (after != seconds.begin() && after != seconds.end()) {
        const auto before = std::prev(after);
        // At t = 10.5 both 10 and 11 are 0.5 away, and 10 is taken.
        if (t - before->elapsed <= after->elapsed - t)
            nearest = before;
    }
    // A time from timeAt is within 1 s of a record, so this limit matters for other times, such as
    // 9 on a ride of 5 s.
    if (std::abs(nearest->elapsed - t) > 3)
        return items;
    if (nearest->targetWatts)
        items.push_back({StringTable::lookup("Target"),
                         localizedText("Target %lld W", static_cast<long long>(*nearest->targetWatts)), "zone",
                         zoneOf(*nearest->targetWatts)});
    if (nearest->cadenceRPM)
        items.push_back({StringTable::lookup("Cadence"), std::to_string(whole(*nearest->cadenceRPM)) + " rpm", "cadence", 0});
    return items;
}

std::vector<std::string> RideOverviewChart::axis() const
{
    return {"0:00", rideClockTime(total * 0.5), rideClockTime(total)};
}

std::string RideOverviewChart::accessibilityLabel() const
{
    // The pieces carry their own spaces and full stops because the time and the watts are joined
    // directly between them.
    return StringTable::lookup("Ride profile over ") + rideClockTime(total) + StringTable::lookup(". Peak power ") + std::to_string(power.maximumWatts) + StringTable::lookup(" watts. Colored blocks show the planned workout; gaps indicate missing readings.");
}

} // namespace tarvik
