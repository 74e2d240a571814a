/*
 * Turns a course into geometry on a flat plane once, then projects that geometry for whichever
 * camera is asked about. The constructor stores the points as metres from the start, a colour for
 * each segment and bounds for each block of 64 segments. A frame skips the blocks out of reach,
 * joins neighbouring segments of one colour into a line and thins out points that fall close
 * together. Markers, course and grid go through the same rotation and scale, so they line up on
 * screen. The cache is the only state that changes between calls, and it has no lock.
 */
#include "ride/screen/DeskFollowMapData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvik {

namespace {

constexpr double degrees = std::numbers::pi / 180.0;
// The ground a 30° field of view spans per metre of camera distance: 2 · tan 15°.
constexpr double spanPerMeter = 0.5358983848622454;
// Points closer together on screen than this are drawn as one.
constexpr float minimumStep = 3.0f;

struct Cache {
    std::optional<std::pair<std::string, std::size_t>> key;
    std::shared_ptr<const DeskFollowMapData> data;
    int builds = 0;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

} // namespace

double FollowMapCamera::metersPerPoint() const
{
    // At the default distance a view 600 points high spans 2063.6 · 0.5359 ≈ 1105.9 m, or about
    // 1.843 m per point. A view without height gets 1, which keeps the divisions by this value
    // finite.
    return height > 0 ? distanceMeters * spanPerMeter / height : 1.0;
}

void FollowMapFrame::reset()
{
    // The lines and their point buffers stay allocated; `frame` clears a line's points when it
    // takes the slot again.
    lineCount = 0;
    finish.reset();
}

std::uint32_t DeskFollowMapData::color(RouteGradeBand band)
{
    switch (band) {
    case RouteGradeBand::descent: return 0x5C9EED;
    case RouteGradeBand::flat: return 0x73BF7A;
    case RouteGradeBand::gentle: return 0xEDC94D;
    case RouteGradeBand::moderate: return 0xF2943D;
    case RouteGradeBand::steep: return 0xE35445;
    case RouteGradeBand::wall: break;
    }
    // Reached by the wall band and by a value outside the enumeration.
    return 0x942933;
}

DeskFollowMapData::DeskFollowMapData(RideFollowMap followMap)
    : follow(std::move(followMap))
{
    // Reads the member `follow`, since the parameter has already been moved from.
    for (const auto& run : follow.runs)
        runs.push_back({run.id, color(run.band), run.points});
    whole = follow.whole;
    start = follow.start;
    finish = follow.finish;

    // `planar` uses the origin and the east scale, so all three must be set before the loop below
    // calls it.
    originLat = start.lat;
    originLon = start.lon;
    // A degree of longitude shrinks with the cosine of the latitude, at 47° to about 0.682. The
    // start's latitude serves the whole course, which keeps the plane a plain scaling.
    eastScale = RideFollowMap::metresPerDegreeLongitude * std::cos(originLat * degrees);
    xs.reserve(whole.size());
    ys.reserve(whole.size());
    for (const auto& c : whole) {
        const Planar p = planar(c);
        xs.push_back(static_cast<float>(p.x));
        ys.push_back(static_cast<float>(p.y));
    }
    // The colour of each segment is the colour of the run that holds it; runs share their
    // boundary points, so the runs' lengths minus one count the segments in order.
    segmentColors.assign(whole.size() > 0 ? whole.size() - 1 : 0, color(RouteGradeBand::flat));
    std::size_t segment = 0;
    // Runs of 6 and 5 points that share one point give 5 + 4 = 9 segments for a course of 10
    // points. Segments that no run reaches keep the flat colour, and surplus run points are
    // ignored.
    for (const auto& run : runs) {
        for (std::size_t k = 1; k < run.line.size() && segment < segmentColors.size(); ++k)
            segmentColors[segment++] = run.color;
    }
    // `last` is a point index and belongs to the next block too: 101 points give blocks over
    // points 0 to 64 and 64 to 100. Sharing that point puts each segment wholly inside one block's
    // bounds.
    for (std::size_t first = 0; first + 1 < whole.size(); first += blockSegments) {
        const std::size_t last = std::min(first + blockSegments, whole.size() - 1);
        Block b {xs[first], ys[first], xs[first], ys[first]};
        for (std::size_t i = first + 1; i <= last; ++i) {
            b.minX = std::min(b.minX, xs[i]);
            b.maxX = std::max(b.maxX, xs[i]);
            b.minY = std::min(b.minY, ys[i]);
            b.maxY = std::max(b.maxY, ys[i]);
        }
        blocks.push_back(b);
    }
}

DeskFollowMapData::Planar DeskFollowMapData::planar(RideFollowMap::Coordinate c) const
{
    return {(c.lon - originLon) * eastScale, (c.lat - originLat) * RideFollowMap::metresPerDegreeLatitude};
}

std::shared_ptr<const DeskFollowMapData> DeskFollowMapData::of(const Route& route)
{
    Cache& c = cache();
    const std::pair<std::string, std::size_t> key {route.id, route.points.size()};
    // The optional key tells "nothing asked yet" from "this course has no data", as the data
    // pointer is null in both cases.
    if (c.key && *c.key == key)
        return c.data;
    // Counted before the result is known, so a course without data counts as a build too.
    ++c.builds;
    auto follow = RideFollowMap::of(route);
    c.data = follow ? std::make_shared<const DeskFollowMapData>(std::move(*follow)) : nullptr;
    c.key = key;
    // Replacing the entry does not end the life of data that an earlier caller still holds through
    // its pointer.
    return c.data;
}

int DeskFollowMapData::builds()
{
    return cache().builds;
}

FollowMapFrame::Point DeskFollowMapData::project(const FollowMapCamera& camera, RideFollowMap::Coordinate c) const
{
    const Planar centre = planar({camera.lat, camera.lon});
    const Planar p = planar(c);
    const double scale = 1.0 / camera.metersPerPoint();
    const double h = camera.heading * degrees;
    const double e = (p.x - centre.x) * scale;
    const double n = (p.y - centre.y) * scale;
    // Rotates by the heading, then flips north because y runs down. Facing east in an 800 by 600
    // view at the default distance, a point 100 m north of the centre has n ≈ 54.3 and lands at x
    // ≈ 400 - 54.3 = 345.7, y = 300.
    return {static_cast<float>(camera.width / 2 + e * std::cos(h) - n * std::sin(h)),
            static_cast<float>(camera.height / 2 - (e * std::sin(h) + n * std::cos(h)))};
}

void DeskFollowMapData::frame(const FollowMapCamera& camera, FollowMapFrame& out) const
{
    out.reset();
    out.start = project(camera, start);
    if (finish)
        out.finish = project(camera, *finish);
    // The markers are already set here, so they appear even when there is no segment to draw.
    if (xs.size() < 2)
        return;

    const Planar centre = planar({camera.lat, camera.lon});
    const double mpp = camera.metersPerPoint();
    const float scale = static_cast<float>(1.0 / mpp);
    const double h = camera.heading * degrees;
    const float cosH = static_cast<float>(std::cos(h));
    const float sinH = static_cast<float>(std::sin(h));
    const float cx = static_cast<float>(centre.x);
    const float cy = static_cast<float>(centre.y);
    const float halfW = static_cast<float>(camera.width / 2);
    const float halfH = static_cast<float>(camera.height / 2);
    // Whatever the heading, the view lies within its half diagonal of the centre; the margin
    // keeps the casing of a line just outside the edge.
    const float reach = static_cast<float>((std::hypot(camera.width, camera.height) / 2 + 12) * mpp);

    // Points into `out.lines`, which may move when it grows; `openLine` therefore takes the
    // address only after adding a slot.
    FollowMapFrame::Line* line = nullptr;
    FollowMapFrame::Point lastScreen;
    // A point passed over for being too close to the last one drawn; it still ends its stretch.
    std::optional<FollowMapFrame::Point> pending;
    // The same mapping as `project`, in floats and with the camera's values worked out once for
    // the frame.
    const auto screen = [&](std::size_t i) {
        const float e = (xs[i] - cx) * scale;
        const float n = (ys[i] - cy) * scale;
        return FollowMapFrame::Point {halfW + e * cosH - n * sinH, halfH - (e * sinH + n * cosH)};
    };
    const auto closeLine = [&] {
        if (line && pending)
            line->points.push_back(*pending);
        // A point left over here would otherwise be added to the end of the next line.
        pending.reset();
        if (line && line->points.size() < 2)
            --out.lineCount;
        line = nullptr;
    };
    const auto openLine = [&](std::uint32_t color, std::size_t from) {
        if (out.lineCount == out.lines.size())
            out.lines.emplace_back();
        line = &out.lines[out.lineCount++];
        line->color = color;
        line->points.clear();
        // A line begins at the first point of its segment, which is also where the line before it
        // ended, so a colour change leaves no gap.
        lastScreen = screen(from);
        line->points.push_back(lastScreen);
    };

    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        // Clamping the centre to the bounds gives the nearest point of the block, at distance zero
        // when the centre lies inside.
        const float dx = std::clamp(cx, block.minX, block.maxX) - cx;
        const float dy = std::clamp(cy, block.minY, block.maxY) - cy;
        if (dx * dx + dy * dy > reach * reach) {
            // Without closing here, a course that leaves the view and returns would be joined by a
            // straight line across the skipped blocks.
            closeLine();
            continue;
        }
        const std::size_t first = b * blockSegments;
        const std::size_t last = std::min(first + blockSegments, xs.size() - 1);
        for (std::size_t i = first; i < last; ++i) {
            const std::uint32_t color = segmentColors[i];
            if (!line || line->color != color) {
                closeLine();
                openLine(color, i);
            }
            const FollowMapFrame::Point p = screen(i + 1);
            // Measured from the last point kept, so short steps add up. Heading north at 1.843 m
            // per point, 2 m segments move 1.09, 2.17 and 3.26 points away, and the third is kept.
            if (std::abs(p.x - lastScreen.x) + std::abs(p.y - lastScreen.y) >= minimumStep) {
                line->points.push_back(p);
                lastScreen = p;
                pending.reset();
            } else {
                pending = p;
            }
        }
    }
    closeLine();
}

void DeskFollowMapData::grid(const FollowMapCamera& camera, double spacing,
                             std::vector<std::pair<FollowMapFrame::Point, FollowMapFrame::Point>>& out) const
{
    out.clear();
    // With such a spacing the loops below would never get past their end.
    if (spacing <= 0)
        return;
    const double mpp = camera.metersPerPoint();
    const double reach = std::hypot(camera.width, camera.height) / 2 * mpp;
    const Planar centre = planar({camera.lat, camera.lon});
    const Planar origin = planar(start);
    const double east = centre.x - origin.x;
    const double north = centre.y - origin.y;
    const double h = camera.heading * degrees;
    const double c = std::cos(h), s = std::sin(h);
    // (e, n) in points from the centre, east and north, to view coordinates.
    const auto view = [&](double e, double n) {
        return FollowMapFrame::Point {static_cast<float>(camera.width / 2 + e * c - n * s),
                                      static_cast<float>(camera.height / 2 - (e * s + n * c))};
    };
    const double r = reach / mpp;
    // Starts on a multiple of the spacing from the start, so the lines stay fixed to the ground
    // while the camera moves. With the centre 130 m east, a reach of 921.6 m and a spacing of 100
    // m, they run from -800 to 1000.
    for (double e = std::floor((east - reach) / spacing) * spacing; e <= east + reach; e += spacing) {
        const double x = (e - east) / mpp;
        out.emplace_back(view(x, -r), view(x, r));
    }
    for (double n = std::floor((north - reach) / spacing) * spacing; n <= north + reach; n += spacing) {
        const double y = (n - north) / mpp;
        out.emplace_back(view(-r, y), view(r, y));
    }
}

void DeskFollowMapData::turns(const FollowMapFrame::Line& line, std::vector<FollowMapFrame::Point>& out)
{
    out.clear();
    const auto& pts = line.points;
    if (pts.empty())
        return;
    out.push_back(pts.front());
    for (std::size_t k = 1; k + 1 < pts.size(); ++k) {
        const double ax = pts[k].x - pts[k - 1].x, ay = pts[k].y - pts[k - 1].y;
        const double bx = pts[k + 1].x - pts[k].x, by = pts[k + 1].y - pts[k].y;
        const double dot = ax * bx + ay * by;
        const double lengths = std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
        // Compares the cosine of the turn with 0.9 without dividing: a 20° turn (0.94) is passed
        // over, a 90° turn (0) is kept. Repeated points give a zero length and no turn.
        if (lengths > 0 && dot < 0.9 * lengths)
            out.push_back(pts[k]);
    }
    // A line of a single point yields that point twice.
    out.push_back(pts.back());
}

} // namespace tarvik
