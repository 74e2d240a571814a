/*
 * Turns a course into the geometry a flat map draws and works out which way that map faces. `of`
 * copies the points, has `runsOf` cut them by grade band and decides whether there is a separate
 * finish; `heading` later samples the route copy kept in the result. Distances are flat
 * approximations, with longitude scaled by the cosine of the mean latitude.
 */
#include "ride/screen/RideFollowMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvik {

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

std::vector<RideFollowMap::GradeRun> RideFollowMap::runsOf(const std::vector<Route::Point>& points)
{
    std::vector<GradeRun> runs;
    if (points.empty())
        return runs;
    GradeRun open {0, routeGradeBand(points.front().grade), {{points.front().lat, points.front().lon}}};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Coordinate c {points[i].lat, points[i].lon};
        // Added before the band check, so a boundary point ends one run and starts the next: bands
        // A, A, B, B give runs of 3 and 2 points.
        open.points.push_back(c);
        const RouteGradeBand band = routeGradeBand(points[i].grade);
        if (band != open.band) {
            open.id = static_cast<int>(runs.size());
            runs.push_back(std::move(open));
            open = GradeRun {0, band, {c}};
        }
    }
    // A band change at the last point leaves a run of one point, dropped here because the run
    // before already ends there.
    if (open.points.size() >= 2) {
        open.id = static_cast<int>(runs.size());
        runs.push_back(std::move(open));
    }
    return runs;
}

std::optional<RideFollowMap> RideFollowMap::of(const Route& route)
{
    if (route.points.size() < 2)
        return std::nullopt;
    RideFollowMap map;
    map.whole.reserve(route.points.size());
    for (const auto& p : route.points)
        map.whole.push_back({p.lat, p.lon});
    map.runs = runsOf(route.points);
    map.start = map.whole.front();
    const Coordinate& first = map.whole.front();
    const Coordinate& last = map.whole.back();
    const double north = (last.lat - first.lat) * metresPerDegreeLatitude;
    const double east = (last.lon - first.lon) * metresPerDegreeLongitude * std::cos(radians((first.lat + last.lat) / 2));
    const bool closed = route.loop || std::sqrt(north * north + east * east) <= closingMeters;
    if (!closed)
        map.finish = last;
    map.route = route;
    return map;
}

double RideFollowMap::heading(double x, DeskMapRange range) const
{
    const double behind = range == DeskMapRange::far ? 150 : 55;
    const double ahead = range == DeskMapRange::far ? 540 : 198;
    double from = x - behind;
    double to = x + ahead;
    if (!route.loop) {
        const double length = route.lengthMeters;
        const auto held = [length](double d) { return std::clamp(d, 0.0, std::max(0.0, length)); };
        from = held(from);
        to = held(to);
        // Near at 10100 on a 10000 m course, both ends are held at 10000, so the look becomes 9847
        // to 10000.
        if (to - from < 5) {
            from = held(x - ahead - behind);
            to = held(x);
        }
    }
    const RoutePosition a = route.position(from, true);
    const RoutePosition b = route.position(to, true);
    const double east = (b.lon - a.lon) * std::cos(radians((a.lat + b.lat) / 2)) * metresPerDegreeLongitude;
    const double north = (b.lat - a.lat) * metresPerDegreeLatitude;
    double degrees = std::atan2(east, north) * 180.0 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    return degrees >= 360 ? 0 : degrees;
}

} // namespace tarvik
