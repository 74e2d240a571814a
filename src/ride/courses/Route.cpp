#include "ride/courses/Route.h"

#include "foundation/Json.h"
#include "ride/courses/DecimalSymbols.h"

#include "foundation/JsonError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tarvik {

namespace {

// A rounded whole number as text; values beyond 64 bits are clamped rather than left undefined.
std::string wholeText(double value)
{
    const double rounded = std::round(value);
    constexpr double limit = 9.0e18;
    const auto whole = static_cast<std::int64_t>(std::clamp(std::isfinite(rounded) ? rounded : 0.0, -limit, limit));
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
    return std::string(buffer, result.ptr);
}

constexpr double maximumElevation = 100000; // m
constexpr double maximumGrade = 100;        // a fraction: 10,000 %

} // namespace

Json Route::Point::toJson() const
{
    Json j;
    json::put(j, "d", d);
    json::put(j, "lat", lat);
    json::put(j, "lon", lon);
    json::put(j, "ele", ele);
    json::put(j, "grade", grade);
    return j;
}

Route::Point Route::Point::fromJson(const Json& j)
{
    return {json::get<double>(j, "d"), json::get<double>(j, "lat"), json::get<double>(j, "lon"),
            json::get<double>(j, "ele"), json::get<double>(j, "grade")};
}

RoutePosition Route::position(double atDistance, bool allowNegative) const
{
    const double length = lengthMeters;
    const std::size_t count = points.size();
    RoutePosition result;
    if (!(length > 0) || count < 2) {
        if (count > 0) {
            result.elevationMeters = points.front().ele;
            result.lat = points.front().lat;
            result.lon = points.front().lon;
        }
        return result;
    }

    const double nonNegative = atDistance >= 0 ? atDistance : 0; // NaN gives 0 too
    double lapDistance = 0;
    if (loop) {
        double distance = allowNegative ? atDistance : nonNegative;
        // Callers pass finite distances; anything else is read as the start line.
        if (!std::isfinite(distance))
            distance = 0;
        const double lap = std::floor(distance / length);
        constexpr double lapLimit = 4.0e18;
        result.lap = static_cast<std::int64_t>(std::clamp(lap, -lapLimit, lapLimit));
        // Within the lap: far from the start line the subtraction loses every digit of the lap.
        lapDistance = std::clamp(distance - length * lap, 0.0, length);
        result.distanceMeters = distance;
    } else {
        lapDistance = std::min(length, nonNegative);
        result.distanceMeters = nonNegative;
    }
    result.lapDistanceMeters = lapDistance;

    const double last = static_cast<double>(count - 2);
    const double f = lapDistance / length * static_cast<double>(count - 1);
    // The fraction can fall a rounding error below 0 when the lap distance is one below a lap, and
    // far beyond the last point when the lap is tiny against the distance: clamp before the cast.
    const std::size_t i = static_cast<std::size_t>(f > 0 ? std::min(f, last) : 0.0);
    const double t = f - static_cast<double>(i);
    const Point& a = points[i];
    const Point& b = points[i + 1];
    result.grade = a.grade + (b.grade - a.grade) * t;
    result.elevationMeters = a.ele + (b.ele - a.ele) * t;
    result.lat = a.lat + (b.lat - a.lat) * t;
    result.lon = a.lon + (b.lon - a.lon) * t;
    return result;
}

double Route::maxElevation() const
{
    if (points.empty())
        return 0;
    double highest = points.front().ele;
    for (const Point& point : points)
        highest = std::max(highest, point.ele);
    return highest;
}

double Route::minElevation() const
{
    if (points.empty())
        return 0;
    double lowest = points.front().ele;
    for (const Point& point : points)
        lowest = std::min(lowest, point.ele);
    return lowest;
}

int Route::steepestPercent() const
{
    if (points.empty())
        return 0;
    double steepest = points.front().grade;
    for (const Point& point : points)
        steepest = std::max(steepest, point.grade);
    constexpr double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::round(steepest * 100), -limit, limit));
}

std::string Route::deskFacts() const
{
    return deskFacts(DecimalSymbols::display());
}

std::string Route::deskFacts(const DecimalSymbols& symbols) const
{
    std::string length = lengthMeters >= 1000 ? symbols.decimal(lengthMeters / 1000, 1) + " km"
                                              : wholeText(lengthMeters) + " m";
    if (loop)
        length += " lap";
    return length + " · " + wholeText(elevationGainMeters) + " m climbing";
}

std::string Route::deskShortLength() const
{
    return deskShortLength(DecimalSymbols::display());
}

std::string Route::deskShortLength(const DecimalSymbols& symbols) const
{
    return symbols.decimalUpTo(lengthMeters / 1000, 1) + " km";
}

std::vector<RouteBand> Route::bands(int count) const
{
    std::vector<RouteBand> result;
    if (!(lengthMeters > 0) || count < 1 || points.size() < 2)
        return result;
    const double length = lengthMeters;
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double from = length * i / count;
        const double to = length * (i + 1) / count;
        // The last band of a loop reads the end of the lap, not the start of the next one.
        result.push_back({from, to, position(from, false).elevationMeters,
                          position(std::min(length - 0.01, to), false).elevationMeters});
    }
    return result;
}

double Route::bandSpan(const std::vector<Route>& routes)
{
    if (routes.empty())
        return 1;
    double span = routes.front().maxElevation() - routes.front().minElevation();
    for (const Route& route : routes)
        span = std::max(span, route.maxElevation() - route.minElevation());
    return span;
}

Json Route::toJson() const
{
    Json j;
    json::put(j, "id", id);
    json::put(j, "name", name);
    json::put(j, "loop", loop);
    json::put(j, "lengthMeters", lengthMeters);
    json::put(j, "spacingMeters", spacingMeters);
    json::put(j, "elevationGainMeters", elevationGainMeters);
    json::put(j, "points", points);
    return j;
}

Route Route::fromJson(const Json& j)
{
    Route route;
    route.id = json::get<std::string>(j, "id");
    route.name = json::get<std::string>(j, "name");
    route.loop = json::get<bool>(j, "loop");
    route.lengthMeters = json::get<double>(j, "lengthMeters");
    route.spacingMeters = json::get<double>(j, "spacingMeters");
    route.elevationGainMeters = json::get<double>(j, "elevationGainMeters");
    route.points = json::get<std::vector<Point>>(j, "points");
    // A stored course is outside input: refuse what no course can be, so nothing downstream has to
    // guess (a length of 0 divides, a point count below 2 has no segment).
    const auto refuse = [](const std::string& reason, const std::string& key) { throw JsonError(reason, key); };
    if (!std::isfinite(route.lengthMeters) || !(route.lengthMeters > 0))
        refuse("not a positive finite length", "lengthMeters");
    if (!std::isfinite(route.spacingMeters) || route.spacingMeters < 0)
        refuse("not a finite spacing", "spacingMeters");
    if (!std::isfinite(route.elevationGainMeters))
        refuse("not a finite number", "elevationGainMeters");
    if (route.points.size() < 2)
        refuse("fewer than 2 points", "points");
    for (std::size_t i = 0; i < route.points.size(); ++i) {
        const Point& point = route.points[i];
        const std::string where = "points[" + std::to_string(i) + "]";
        if (!std::isfinite(point.d) || !std::isfinite(point.lat) || !std::isfinite(point.lon) || !std::isfinite(point.ele) || !std::isfinite(point.grade))
            refuse("not a finite number", where);
        // Positions on the Earth, heights and grades far beyond any road: the differences taken
        // between neighbours then stay finite.
        if (std::fabs(point.lat) > 90 || std::fabs(point.lon) > 180 || std::fabs(point.ele) > maximumElevation || std::fabs(point.grade) > maximumGrade)
            refuse("out of range", where);
        if (i > 0 && !(point.d > route.points[i - 1].d))
            refuse("distances do not ascend", where + ".d");
    }
    return route;
}

std::string Route::encode() const
{
    return json::encode(toJson());
}

Route Route::decode(std::string_view text)
{
    return fromJson(json::decode(text));
}

} // namespace tarvik
