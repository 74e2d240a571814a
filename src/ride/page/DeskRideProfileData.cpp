/*
 * Prepares what the ride profile chart draws, from per-second records to plot coordinates. Power,
 * heart rate, cadence and targets are built as series with gaps for missing values, and the scales
 * are then derived from them. The memo holds the last result and rebuilds only the series whose
 * inputs changed. The plot frame maps seconds, watts and bpm to points, and the plan columns use
 * that mapping to reduce the targets to drawable bars, zone runs and block outlines.
 */
#include "ride/page/DeskRideProfileData.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideSeries.h"
#include "ride/page/DeskRideContext.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

bool anyPresent(const std::vector<std::optional<double>>& s)
{
    return std::any_of(s.begin(), s.end(), [](const auto& v) { return v.has_value(); });
}

double largest(const std::vector<std::optional<double>>& s)
{
    // Starting from 0 means an empty series, or one with only gaps, gives 0 and so never raises
    // the ceiling.
    double out = 0;
    for (const auto& v : s)
        if (v && *v > out)
            out = *v;
    return out;
}

std::vector<std::optional<double>> cadenceSeries(const std::vector<RideRecord>& records)
{
    std::vector<std::optional<double>> out;
    out.reserve(records.size());
    for (const auto& r : records)
        out.push_back(r.sample.cadenceRPM);
    return out;
}

} // namespace

std::vector<std::optional<double>> DeskRideProfileData::heartRateSeries(const std::vector<RideRecord>& records)
{
    std::vector<std::optional<double>> hr;
    hr.reserve(records.size());
    // A missing reading stays a gap instead of becoming 0, which keeps one entry per record and
    // stops gaps from dragging the scale down.
    for (const auto& r : records)
        hr.push_back(r.sample.heartRateBPM ? std::optional<double>(*r.sample.heartRateBPM) : std::nullopt);
    return RideSeries::smoothed(hr, 3);
}

std::vector<std::optional<double>> DeskRideProfileData::targetSeries(
    const std::vector<RideRecord>& records, const std::optional<std::vector<std::optional<int>>>& planned)
{
    std::vector<std::optional<double>> out;
    // A plan that is present wins even when it is empty, and the result then has the plan's
    // length, not the number of records.
    if (planned) {
        out.reserve(planned->size());
        for (const auto& p : *planned)
            out.push_back(p ? std::optional<double>(*p) : std::nullopt);
        return out;
    }
    out.reserve(records.size());
    for (const auto& r : records)
        out.push_back(r.targetWatts ? std::optional<double>(*r.targetWatts) : std::nullopt);
    return out;
}

DeskRideProfileData::DeskRideProfileData(const std::vector<RideRecord>& records,
                                         const std::optional<std::vector<std::optional<int>>>& planned, int smoothing,
                                         std::optional<int> ftp)
{
    power = RideSeries::smoothed(RideSeries::power(records), smoothing);
    heartRate = heartRateSeries(records);
    cadence = RideSeries::smoothed(cadenceSeries(records), smoothing);
    targets = targetSeries(records, planned);
    // Has to come last, since the flags and scales are read from the four series set above.
    rescale(ftp);
}

void DeskRideProfileData::rescale(std::optional<int> ftp)
{
    hasWatts = anyPresent(power) || anyPresent(targets);
    hasHeartRate = anyPresent(heartRate);
    if (hasHeartRate) {
        // These start values are always replaced, because hasHeartRate guarantees at least one
        // present reading.
        double lo = 1e9, hi = -1e9;
        for (const auto& v : heartRate)
            if (v) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
        // Leaves at least 20 bpm below and 25 above the data, rounded outwards to tens: readings
        // from 112 to 168 give 92 and 193, so the scale runs from 90 to 200.
        heartRateScale = {std::floor((lo - 20) / 10) * 10, std::ceil((hi + 25) / 10) * 10};
    } else {
        heartRateScale = {70, 200};
    }
    const double top = std::max({largest(power), largest(targets), ftp ? *ftp * 1.1 : 0.0});
    // Adds 4% headroom and rounds up to a multiple of 25. An FTP of 300 with lower watts gives
    // 330, then 343.2, then 350. The minimum of 100 also keeps the division in
    // DeskRidePlotFrame::y away from zero.
    ceiling = std::max(std::ceil(top * 1.04 / 25) * 25, 100.0);
}

std::vector<int> DeskRideProfileData::heartRateTicks() const
{
    const int lo = static_cast<int>(heartRateScale.first);
    const int hi = static_cast<int>(heartRateScale.second);
    std::vector<int> out;
    // Starts at the first multiple of 30 strictly above the lower end: 70 / 30 is 2, so the first
    // tick is 90. A lower end of exactly 90 starts at 120, and a tick equal to the upper end is
    // left out.
    for (int t = (lo / 30 + 1) * 30; t < hi; t += 30)
        out.push_back(t);
    return out;
}

std::vector<int> DeskRideProfileData::timeTicks(int length)
{
    int spacing = 3600;
    if (length < 2100)
        spacing = 300;
    else if (length < 4200)
        spacing = 600;
    else if (length < 6300)
        spacing = 900;
    else if (length < 8400)
        spacing = 1200;
    else if (length < 12600)
        spacing = 1800;
    std::vector<int> out;
    for (int t = 0; t < length; t += spacing)
        out.push_back(t);
    // Drops a last tick that would crowd the label of the length itself. At 1850 s the spacing is
    // 300, and 1800 is only 50 s from the end, less than 100, so it goes; at 2000 s it is 200 away
    // and stays.
    if (!out.empty() && length - out.back() < spacing / 3)
        out.pop_back();
    out.push_back(length);
    return out;
}

// The returned reference points into the memo, so the next call may change what it shows; copy the
// result to keep it.
const DeskRideProfileData& DeskRideProfileMemo::data(const std::vector<RideRecord>& records,
                                                     const std::optional<std::vector<std::optional<int>>>& planned,
                                                     int smoothing, std::optional<int> ftp)
{
    Key next;
    next.count = records.size();
    if (!records.empty()) {
        next.first = records.front().timestamp.secondsSinceReferenceDate();
        next.last = records.back().timestamp.secondsSinceReferenceDate();
    }
    next.smoothing = smoothing;
    next.ftp = ftp;
    next.planned = planned;
    if (key && cached && *key == next)
        return *cached;
    // The stored key still describes the cached series here, so the comparisons below tell which
    // of them are out of date.
    const bool sameRide = key && cached && key->count == next.count && key->first == next.first && key->last == next.last;
    if (!sameRide) {
        cached = DeskRideProfileData(records, planned, smoothing, ftp);
        built += 4;
    } else {
        if (key->smoothing != smoothing) {
            cached->power = RideSeries::smoothed(RideSeries::power(records), smoothing);
            cached->cadence = RideSeries::smoothed(cadenceSeries(records), smoothing);
            built += 2;
        }
        if (key->planned != planned) {
            cached->targets = DeskRideProfileData::targetSeries(records, planned);
            built += 1;
        }
        // Needed after any change for the same ride: new power or targets can move the ceiling and
        // hasWatts, and a new FTP alone can move the ceiling.
        cached->rescale(ftp);
    }
    // Replaced only after the old key has been compared; doing it earlier would make every change
    // look like none.
    key = std::move(next);
    return *cached;
}

double DeskRidePlotFrame::plotWidth() const
{
    // Leaves 40 points on the left, matching minX, and 40 on the right. The minimum of 1 keeps the
    // division in second() valid for very narrow charts.
    return std::max(width - 80, 1.0);
}

double DeskRidePlotFrame::plotHeight() const
{
    return std::max(height - top - bottom, 1.0);
}

double DeskRidePlotFrame::x(double second) const
{
    return minX() + second / (length < 1 ? 1.0 : static_cast<double>(length)) * plotWidth();
}

double DeskRidePlotFrame::y(double watts) const
{
    // Watts above the ceiling are drawn at the top edge instead of leaving the plot.
    return maxY() - plotHeight() * std::min(ceiling, watts) / ceiling;
}

int DeskRidePlotFrame::second(double px) const
{
    const double s = std::round((px - minX()) / plotWidth() * length);
    // Must precede the clamp, whose upper bound would be below its lower one for a ride without
    // seconds. Otherwise the result is a valid index from 0 to length - 1, also for points outside
    // the plot.
    if (length <= 0)
        return -1;
    return static_cast<int>(std::clamp(s, 0.0, static_cast<double>(length - 1)));
}

double DeskRidePlotFrame::yHeartRate(double bpm) const
{
    double f = (bpm - heartRate.first) / std::max(heartRate.second - heartRate.first, 1.0);
    // NaN would pass through the clamp unchanged, so it is placed on the bottom line first.
    if (std::isnan(f))
        f = 0;
    f = std::clamp(f, 0.0, 1.0);
    return maxY() - plotHeight() * f;
}

std::vector<RidePlanColumns::Column> RidePlanColumns::columns(const std::vector<std::optional<double>>& targets,
                                                              const DeskRidePlotFrame& frame,
                                                              std::optional<std::pair<int, int>> range)
{
    // One column per 2 points of plot width. The arithmetic is in long long because products of
    // seconds and columns can exceed an int on long rides.
    const long long c = std::max(static_cast<long long>(std::floor(frame.plotWidth() * 0.5)), 1LL);
    const long long n = std::max(frame.length, 1);
    const long long lower = range ? range->first : 0;
    const long long upper = range ? range->second : n;
    const long long i0 = std::max(lower * c / n, 0LL);
    // The extra column covers a range end that falls inside a column. For seconds 10 to 20 of 100
    // with 200 columns, i runs from 20 to 40, and column 40 proves empty and is skipped below.
    const long long i1 = std::min(c * upper / n + 1, c);
    std::vector<Column> out;
    const auto count = static_cast<long long>(targets.size());
    for (long long i = i0; i < i1; ++i) {
        const long long from = std::max(lower, n * i / c);
        // A column spans at least one second, so on short rides neighbours repeat it: with 200
        // columns over 100 s, columns 0 and 1 both cover second 0. The count bound protects the
        // indexing when targets are shorter than the ride.
        const long long to = std::min({std::max(from + 1, n * (i + 1) / c), upper, count});
        if (from >= to)
            continue;
        double sum = 0;
        int present = 0;
        for (long long s = from; s < to; ++s)
            if (targets[static_cast<std::size_t>(s)]) {
                sum += *targets[static_cast<std::size_t>(s)];
                ++present;
            }
        // Averages only the seconds that have a target; a column without any is omitted and leaves
        // a gap in the plan.
        if (present > 0)
            out.push_back({static_cast<int>(from), static_cast<int>(to), sum / present});
    }
    return out;
}

std::vector<std::pair<int, std::vector<RidePlanColumns::Rect>>> RidePlanColumns::zoneRuns(
    const std::vector<std::optional<double>>& targets, const DeskRidePlotFrame& frame, const TrainingZoneSet& zones)
{
    std::vector<std::pair<int, std::vector<Rect>>> runs;
    for (const auto& c : columns(targets, frame)) {
        const int zone = zoneIndex(c.target, zones);
        const double x0 = frame.x(c.from);
        const double y = frame.y(c.target);
        // The added 0.5 makes each bar reach slightly past its end and overlap the next one.
        const Rect rect {x0, y, frame.x(c.to) - x0 + 0.5, frame.maxY() - y};
        // Only consecutive columns are joined, so zones 1, 1, 2, 1 give three runs in ride order,
        // and a zone can occur more than once.
        if (!runs.empty() && runs.back().first == zone)
            runs.back().second.push_back(rect);
        else
            runs.push_back({zone, {rect}});
    }
    return runs;
}

std::vector<int> RidePlanColumns::zones(const std::vector<std::optional<double>>& targets, const TrainingZoneSet& zones)
{
    std::vector<int> found;
    for (const auto& target : targets) {
        if (!target)
            continue;
        // Looks at single seconds, not column averages, so a short target that averaging blends
        // into its neighbours still counts.
        const int zone = zoneIndex(*target, zones);
        if (std::find(found.begin(), found.end(), zone) == found.end())
            found.push_back(zone);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<RidePlanColumns::Point> RidePlanColumns::outline(const RideBlock& block,
                                                             const std::vector<std::optional<double>>& targets,
                                                             const DeskRidePlotFrame& frame)
{
    const double x0 = frame.x(block.start);
    const double x1 = frame.x(block.end);
    const auto cols = block.shape == RideBlock::Shape::free ? std::vector<Column> {}
                                                            : columns(targets, frame, std::pair {block.start, block.end});
    if (cols.empty())
        return {{x0, frame.minY()}, {x1, frame.minY()}, {x1, frame.maxY()}, {x0, frame.maxY()}};
    // Goes up from the bottom left, adds two points per column to form a step, and ends at the
    // bottom right; two columns make 6 points.
    std::vector<Point> out {{x0, frame.maxY()}};
    for (const auto& c : cols) {
        const double y = frame.y(c.target);
        out.push_back({std::max(frame.x(c.from), x0), y});
        out.push_back({std::min(frame.x(c.to), x1), y});
    }
    out.push_back({x1, frame.maxY()});
    return out;
}

std::string DeskRideProfileTools::choice(int smoothing)
{
    return smoothing == 1 ? StringTable::lookup("Off") : localizedText("%lld s", static_cast<long long>(smoothing));
}

std::string DeskRideProfileTools::current(int smoothing)
{
    return smoothing == 1 ? StringTable::lookup("off") : localizedText("%lld s", static_cast<long long>(smoothing));
}

} // namespace tarvik
