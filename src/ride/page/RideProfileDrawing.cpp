/*
 * Computes the geometry of a ride profile chart: ticks, labels, trace lines and the dimmed areas
 * around lit ranges. It also interprets the mouse gestures made on the chart. The drawing
 * functions keep no state and take their coordinates from the plot frame passed in. Lit ranges
 * pass through spans() to become bands, which dimming() turns into the rectangles between them. A
 * gesture knows only where it started; moved() reports the drag under way and ended() decides what
 * it meant.
 */
#include "ride/page/RideProfileDrawing.h"

#include "ride/analysis/RideClockTime.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::vector<int> RideProfileDrawing::powerTicks(double ceiling)
{
    // A ceiling of 350 gives 0, 100, 200 and 300; one of 450 gives 0, 200 and 400.
    const int step = ceiling > 400 ? 200 : 100;
    std::vector<int> out;
    for (int w = 0; w <= static_cast<int>(ceiling); w += step)
        out.push_back(w);
    return out;
}

std::vector<RideProfileDrawing::Label> RideProfileDrawing::timeLabels(const DeskRidePlotFrame& frame, int records)
{
    const int length = std::max(records, 1);
    const int last = std::max(records - 1, 0);
    std::vector<Label> out;
    for (int t : DeskRideProfileData::timeTicks(length)) {
        // The first and last labels are anchored inward so that their text stays within the plot.
        // Zero is tested first, so a ride of one record gets a leading label.
        const Anchor anchor = t == 0 ? Anchor::leading : t < last ? Anchor::centre
                                                                  : Anchor::trailing;
        out.push_back({frame.x(t), rideClockTime(t), anchor});
    }
    return out;
}

int RideProfileDrawing::traceStep(int records, double plotWidth)
{
    const double n = std::max(records, 1);
    // 7200 records on a width of 800 give 7200 / 800 / 1.5 = 6 records per bucket. The result is
    // at least 1, without which the loop in trace() would not advance.
    return std::max(static_cast<int>(n / std::max(plotWidth, 1.0) / 1.5), 1);
}

double RideProfileDrawing::y(const DeskRidePlotFrame& frame, Scale scale, double value)
{
    switch (scale) {
    case Scale::watts: return frame.y(value);
    case Scale::heartRate: return frame.yHeartRate(value);
    // Cadence has a fixed scale: 70 sits at half height, and values above 140 stay at the upper
    // edge.
    case Scale::cadence: return frame.maxY() - frame.plotHeight() * std::min(value / 140, 1.0);
    }
    return frame.y(value);
}

std::vector<std::vector<RideProfileDrawing::Point>> RideProfileDrawing::trace(const std::vector<std::optional<double>>& series,
                                                                              const DeskRidePlotFrame& frame, Scale scale,
                                                                              int records)
{
    // One bucket of samples per vertex step keeps its lowest and its highest sample, in ride
    // order, so a week-long ride draws as few vertices as the plot is wide and loses no peak.
    std::vector<std::vector<Point>> runs;
    const std::size_t step = static_cast<std::size_t>(traceStep(records, frame.plotWidth()));
    bool drawing = false;
    // Reads the sample without a check, so it may only be called for an index that holds one.
    const auto vertex = [&](std::size_t i) { return Point {frame.x(static_cast<double>(i)), y(frame, scale, *series[i])}; };
    for (std::size_t from = 0; from < series.size(); from += step) {
        const std::size_t to = std::min(from + step, series.size());
        std::optional<std::size_t> low;
        std::optional<std::size_t> high;
        for (std::size_t i = from; i < to; ++i) {
            if (!series[i])
                continue;
            // Strict comparisons keep the earliest of equal samples, so a flat bucket has the same
            // low and high and adds one vertex.
            if (!low || *series[i] < *series[*low])
                low = i;
            if (!high || *series[i] > *series[*high])
                high = i;
        }
        // A bucket that starts on a missing sample or holds none breaks the trace there.
        if (!series[from])
            drawing = false;
        // `low` and `high` are set by the same first sample, so testing one covers both.
        if (!low)
            continue;
        if (!drawing)
            runs.emplace_back();
        drawing = true;
        // Ordered by index, not by value, so the line does not run backwards in time.
        const std::size_t first = std::min(*low, *high);
        const std::size_t last = std::max(*low, *high);
        runs.back().push_back(vertex(first));
        if (last != first)
            runs.back().push_back(vertex(last));
    }
    return runs;
}

std::vector<RideProfileMarks::Band> RideProfileDrawing::spans(const std::vector<RideSecondRange>& lit,
                                                              const DeskRidePlotFrame& frame)
{
    std::vector<RideProfileMarks::Band> bands;
    for (const auto& r : lit)
        bands.push_back({frame.x(r.start), frame.x(r.end)});
    return RideProfileMarks::tidy(std::move(bands));
}

std::vector<RideProfileDrawing::Rect> RideProfileDrawing::dimming(const std::vector<RideProfileMarks::Band>& spans,
                                                                  const DeskRidePlotFrame& frame)
{
    std::vector<Rect> out;
    // Starts 2 above the plot, and the height grows by the same 2, so the lower edge stays on the
    // plot's.
    const double top = frame.minY() - 2;
    const double height = frame.plotHeight() + 2;
    const double right = frame.minX() + frame.plotWidth();
    double at = frame.minX();
    // Expects the bands from left to right. On a plot from 0 to 100, bands 20–40 and 60–80 leave
    // 0–20, 40–60 and 80–100 dimmed; no bands dim the whole plot.
    for (const auto& s : spans) {
        const double end = std::min(s.lower, right);
        if (end > at)
            out.push_back({at, top, end - at, height});
        // The maximum keeps a band that lies inside an earlier one from moving the position back.
        at = std::max(at, s.upper);
    }
    if (at < right)
        out.push_back({at, top, right - at, height});
    return out;
}

std::optional<int> RideProfileDrawing::cursor(std::optional<int> hover, std::optional<int> pinned)
{
    return hover ? hover : pinned;
}

std::optional<double> RideProfileDrawing::valueAt(const std::vector<std::optional<double>>& series, int second)
{
    // A second outside the series gives the same result as a missing sample: none.
    if (second < 0 || static_cast<std::size_t>(second) >= series.size())
        return std::nullopt;
    return series[static_cast<std::size_t>(second)];
}

std::optional<RideProfileGesture::Drag> RideProfileGesture::moved(double x, const DeskRidePlotFrame& frame) const
{
    // ended() uses the same threshold of 3, so a release this close to the start counts as a
    // click.
    if (std::fabs(x - startX) <= 3)
        return std::nullopt;
    // The ends are not sorted: dragging left gives a first second later than the second one.
    return Drag {frame.second(startX), frame.second(x)};
}

RideProfileGesture::Outcome RideProfileGesture::ended(double x, bool doubleClick, const DeskRidePlotFrame& frame,
                                                      int records) const
{
    const int a = frame.second(startX);
    const int b = frame.second(x);
    if (std::fabs(x - startX) > 3) {
        // Sorts the ends and limits them to the recording, so a drag past its end selects up to
        // the last record.
        const int lo = std::max(std::min(a, b), 0);
        const int hi = std::min(std::max(a, b), std::max(records, 1));
        // A drag from second 100 to 107 is too short to select and returns a default outcome,
        // without turning into a click.
        if (hi - lo >= 10)
            return {Outcome::Kind::select, {lo, hi}, 0};
        return {};
    }
    if (doubleClick)
        return {Outcome::Kind::clear, {}, 0};
    // Picks the second under the release point, not the one where the press began.
    return {Outcome::Kind::pick, {}, b};
}

} // namespace tarvik
