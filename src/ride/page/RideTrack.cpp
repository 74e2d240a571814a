/*
 * Builds a ride's track from its records and answers questions about it by time and by place.
 * make() fills the full and the thinned points; slice() and segments() take the shape from the
 * thinned ones and the exact ends from the full ones, while point() and nearestSecond() search the
 * full list. The searches by time are binary, so both lists must stay in ascending order of
 * second, which make() gets from the record order.
 */
#include "ride/page/RideTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tarvik {

namespace {

constexpr double metersPerLatitude = 110540;
// Holds at the equator; elsewhere it is multiplied by the cosine of the latitude, which makes it
// 55660 at 60 degrees.
constexpr double metersPerLongitude = 111320;

double cosDegrees(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180);
}

} // namespace

// The cosine is passed in so that a loop around one place, as in nearestSecond(), computes it
// once.
double RideTrack::distance(double lat1, double lon1, double lat2, double lon2, double cosLatitude)
{
    const double ns = (lat2 - lat1) * metersPerLatitude;
    const double ew = (lon2 - lon1) * metersPerLongitude * cosLatitude;
    return std::sqrt(ns * ns + ew * ew);
}

std::optional<RideTrack::Bounds> RideTrack::Bounds::of(const std::vector<Point>& points)
{
    if (points.empty())
        return std::nullopt;
    // The values follow the field order: south, west, north, east.
    Bounds b {points[0].lat, points[0].lon, points[0].lat, points[0].lon};
    for (const auto& p : points) {
        b.south = std::min(b.south, p.lat);
        b.north = std::max(b.north, p.lat);
        b.west = std::min(b.west, p.lon);
        b.east = std::max(b.east, p.lon);
    }
    return b;
}

// The fraction is added on each side, hence the factor 2: with 0.16 a height of 0.01 degrees
// becomes 0.0132. The minimum applies to the full height and width, and the centre stays where it
// was.
RideTrack::Bounds RideTrack::Bounds::padded(double f, double m) const
{
    const double phi = (south + north) / 2;
    const double lambda = (west + east) / 2;
    const double halfHeight = std::max((north - south) * (1 + 2 * f), m / metersPerLatitude) / 2;
    const double halfWidth = std::max((east - west) * (1 + 2 * f), m / (cosDegrees(phi) * metersPerLongitude)) / 2;
    return {phi - halfHeight, lambda - halfWidth, phi + halfHeight, lambda + halfWidth};
}

std::optional<RideTrack> RideTrack::make(const std::vector<RideRecord>& records)
{
    RideTrack t;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A position of exactly 0, 0 is treated as no position. The second is the record's index,
        // so skipped records leave gaps in time and later points do not shift.
        const auto& r = records[i].route;
        if (!r || (r->lat == 0 && r->lon == 0))
            continue;
        t.points.push_back({static_cast<int>(i), r->lat, r->lon});
    }
    if (t.points.size() < 2)
        return std::nullopt;
    t.bounds = *Bounds::of(t.points);
    const double width = (t.bounds.east - t.bounds.west) * cosDegrees((t.bounds.south + t.bounds.north) / 2) * metersPerLongitude;
    const double height = (t.bounds.north - t.bounds.south) * metersPerLatitude;
    if (std::max(width, height) < 30)
        return std::nullopt;
    // The spacing grows with the diagonal of the box: 10 km gives 10 m, and anything under 2 km
    // gives the minimum of 2 m.
    t.drawn = thinned(t.points, std::max(std::sqrt(width * width + height * height) / 1000, 2.0), 4000);
    return t;
}

// Distance is measured from the last kept point, not from the previous one, so slow movement adds
// up until it reaches the spacing. The first and last points are kept whatever their distance.
std::vector<RideTrack::Point> RideTrack::thinned(const std::vector<Point>& points, double spacing, int limit)
{
    if (points.size() < 3)
        return points;
    std::vector<Point> kept {points.front()};
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Point& last = kept.back();
        const double c = cosDegrees((last.lat + points[i].lat) / 2);
        if (distance(last.lat, last.lon, points[i].lat, points[i].lon, c) >= spacing)
            kept.push_back(points[i]);
    }
    kept.push_back(points.back());
    // Picks evenly spread indices that include both ends: 5 points with a limit of 3 give 0, 2 and
    // 4. A limit below 2 switches this off, as 1 would divide by zero.
    if (limit >= 2 && static_cast<int>(kept.size()) > limit) {
        std::vector<Point> sampled;
        const double k = static_cast<double>(kept.size());
        for (int i = 0; i < limit; ++i)
            sampled.push_back(kept[static_cast<std::size_t>(std::round((k - 1) / (limit - 1) * i))]);
        return sampled;
    }
    return kept;
}

// Seconds outside the track give its first or last point. In a gap the nearer point wins, and a
// tie goes to the earlier: with points at 10 and 14, second 12 gives 10.
std::optional<RideTrack::Point> RideTrack::point(int second) const
{
    if (points.empty())
        return std::nullopt;
    const auto it = std::lower_bound(points.begin(), points.end(), second, [](const Point& p, int s) { return p.second < s; });
    if (it == points.end())
        return points.back();
    if (it == points.begin() || it->second == second)
        return *it;
    const auto before = it - 1;
    return second - before->second <= it->second - second ? *before : *it;
}

// The range excludes its end. Thinning may have removed the points at its edges, so they are
// fetched from the full list: with drawn points at 0, 20 and 40, the range 10 to 35 becomes 10, 20
// and 34 if those seconds have positions.
std::vector<RideTrack::Point> RideTrack::slice(RideSecondRange r) const
{
    const auto less = [](const Point& p, int s) { return p.second < s; };
    auto from = std::lower_bound(drawn.begin(), drawn.end(), r.start, less);
    auto to = std::lower_bound(from, drawn.end(), r.end, less);
    std::vector<Point> out(from, to);
    // point() may answer with a second outside the range, so the result is checked before use. The
    // start goes in before the end is tested, which keeps a lone point from being added twice.
    if (const auto first = point(r.start); first && first->second >= r.start && first->second < r.end && (out.empty() || out.front().second != first->second))
        out.insert(out.begin(), *first);
    if (const auto last = point(r.end - 1); last && last->second >= r.start && last->second < r.end && (out.empty() || out.back().second != last->second))
        out.push_back(*last);
    if (out.size() < 2)
        return {};
    return out;
}

// Joins ranges separated by short gaps, drops short ones and caps their number, with limits that
// grow with the ride: 3000 seconds gives a gap of 20 and a shortest length of 10. The order
// counts: merging needs sorted input, and lengths mean something only after merging. A negative
// maxSegments means no cap.
std::vector<RideSecondRange> RideTrack::tidy(std::vector<RideSecondRange> ranges, int length, int maxSegments)
{
    std::erase_if(ranges, [](const RideSecondRange& r) { return r.end <= r.start; });
    std::stable_sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    const int gap = length < 1500 ? 10 : length / 150;
    std::vector<RideSecondRange> merged;
    for (const auto& r : ranges) {
        if (!merged.empty() && r.start - merged.back().end <= gap)
            merged.back().end = std::max(merged.back().end, r.end);
        else
            merged.push_back(r);
    }
    const int shortest = length < 1500 ? 5 : length / 300;
    // A single range is kept however short it is.
    if (merged.size() > 1)
        std::erase_if(merged, [&](const auto& r) { return r.length() < shortest; });
    if (maxSegments >= 0 && static_cast<int>(merged.size()) > maxSegments) {
        std::vector<std::size_t> order(merged.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Chooses the longest ranges by index, with ties to the earlier, then sorts the indices to
        // return to time order.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return merged[a].length() > merged[b].length(); });
        order.resize(static_cast<std::size_t>(maxSegments));
        std::sort(order.begin(), order.end());
        std::vector<RideSecondRange> kept;
        for (auto i : order)
            kept.push_back(merged[i]);
        return kept;
    }
    return merged;
}

// Ranges without enough positions yield nothing, so the result does not line up index by index
// with the input.
std::vector<std::vector<RideTrack::Point>> RideTrack::segments(const std::vector<RideSecondRange>& ranges, int maxSegments) const
{
    const int length = points.empty() ? 1 : points.back().second + 1;
    std::vector<std::vector<Point>> out;
    for (const auto& r : tidy(ranges, length, maxSegments))
        if (auto s = slice(r); !s.empty())
            out.push_back(std::move(s));
    return out;
}

// Groups the points in reach into passes, so a road ridden twice gives two candidates. With a hint
// the pass nearest in time wins: for passes at 600 and 1800, a hint of 1700 gives 1800 even if 600
// lies closer.
std::optional<int> RideTrack::nearestSecond(double lat, double lon, double within, std::optional<int> near) const
{
    struct Pass {
        int second;
        double distance;
        int lastSecond;
    };
    std::vector<Pass> passes;
    const double c = cosDegrees(lat);
    for (const auto& p : points) {
        const double d = distance(lat, lon, p.lat, p.lon, c);
        if (d > within)
            continue;
        // The gap is measured from the last point in reach, not from the closest one, so a long
        // stay nearby remains one pass.
        if (!passes.empty() && p.second - passes.back().lastSecond <= 10) {
            passes.back().lastSecond = p.second;
            if (d < passes.back().distance) {
                passes.back().distance = d;
                passes.back().second = p.second;
            }
        } else {
            passes.push_back({p.second, d, p.second});
        }
    }
    if (passes.empty())
        return std::nullopt;
    const Pass* best = &passes.front();
    for (const auto& pass : passes) {
        const bool better = near ? std::abs(pass.second - *near) < std::abs(best->second - *near) : pass.distance < best->distance;
        if (better)
            best = &pass;
    }
    return best->second;
}

// Keeps the effort with the earliest top for each climb. A top at record 900 after 299.6 seconds
// gives the range 600 to 901, one past the top so that the top is included.
std::vector<RideTrack::ClimbMark> RideTrack::climbMarks(std::vector<ClimbEffort> efforts)
{
    std::stable_sort(efforts.begin(), efforts.end(), [](const auto& a, const auto& b) { return a.topRecordIndex < b.topRecordIndex; });
    std::vector<ClimbMark> out;
    std::vector<int> seen;
    for (const auto& e : efforts) {
        if (std::find(seen.begin(), seen.end(), e.climb.index) != seen.end())
            continue;
        seen.push_back(e.climb.index);
        const int top = static_cast<int>(e.topRecordIndex);
        out.push_back({e.climb, {std::max(top - static_cast<int>(std::round(e.seconds)), 0), top + 1}});
    }
    return out;
}

// Ends up to 150 m apart count as meeting.
bool RideTrack::endsMeet() const
{
    if (points.size() < 2)
        return false;
    const auto& a = points.front();
    const auto& b = points.back();
    return distance(a.lat, a.lon, b.lat, b.lon, cosDegrees((a.lat + b.lat) / 2)) <= 150;
}

} // namespace tarvik
