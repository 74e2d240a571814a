#include "ride/courses/CornerSpeed.h"

#include "ride/courses/Route.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace tarvik {

namespace {

constexpr double turnThreshold = 1e-6;
// 0.8 g: how hard a rider may corner and brake.
constexpr double acceleration = 7.84532;
constexpr double radiusOffset = 2.7;
constexpr double turnOffset = 5.4;
// The corner model's own sphere; GPX distances use the mean radius 6371008.8 m on purpose.
constexpr double earthRadius = 6371000;
constexpr double metersPerDegree = 111194.92664455873;

// The absolute difference of two headings, folded into 0...π.
double turn(double a, double b)
{
    constexpr double pi = std::numbers::pi;
    double folded = std::fmod(a - b + pi, 2 * pi);
    if (folded < 0)
        folded += 2 * pi;
    return std::abs(folded - pi);
}

} // namespace

CornerSpeed::CornerSpeed(const Route& route) : loop(route.loop), lengthMeters(route.lengthMeters)
{
    const auto& points = route.points;
    const long n = static_cast<long>(points.size());
    const double length = route.lengthMeters;
    if (n < 4 || !(length > 0)) {
        limits.assign(points.size(), ceilingMPS);
        return;
    }

    constexpr double pi = std::numbers::pi;
    const double lat0 = points.front().lat;
    const double lon0 = points.front().lon;
    const double east = std::cos(lat0 * pi / 180) * earthRadius * pi / 180;
    std::vector<double> x(points.size());
    std::vector<double> y(points.size());
    for (long i = 0; i < n; ++i) {
        x[i] = east * (points[i].lon - lon0);
        y[i] = (points[i].lat - lat0) * metersPerDegree;
    }

    const double spacing = length / static_cast<double>(n - 1);
    const long window = std::max(1L, std::lround(100 / spacing));
    const long loopCount = n - 1; // on a loop the last point is the first
    auto index = [&](long i) {
        if (loop)
            return ((i % loopCount) + loopCount) % loopCount;
        return std::clamp(i, 0L, n - 1);
    };
    // Heading of the direction from point a to point b; none for a direction of zero length (the
    // clamped ends of a course that is not a loop, or repeated points).
    auto direction = [&](long a, long b) -> std::optional<double> {
        const long from = index(a);
        const long to = index(b);
        const double dx = x[to] - x[from];
        const double dy = y[to] - y[from];
        if (dx == 0 && dy == 0)
            return std::nullopt;
        return std::atan2(dy, dx);
    };
    // Every direction asked for runs from one point to the next, so each is worked out once.
    const long first = -window - 1;
    std::vector<std::optional<double>> steps(static_cast<std::size_t>(n + 2 * window + 3));
    for (long t = first; t < first + static_cast<long>(steps.size()); ++t)
        steps[static_cast<std::size_t>(t - first)] = direction(t, t + 1);
    // The heading from point a to point a + 1.
    auto step = [&](long a) -> const std::optional<double>& { return steps[static_cast<std::size_t>(a - first)]; };
    // A direction of zero length has no heading to turn from, so it turns nothing. Taking its heading
    // as east instead would put a bend at both ends of every straight road that does not run east.
    auto turnBetween = [](const std::optional<double>& a, const std::optional<double>& b) {
        return a && b ? turn(*a, *b) : 0.0;
    };

    std::vector<double> own(points.size());
    for (long j = 0; j < n; ++j) {
        const double bend = turnBetween(step(j + 1), step(j - 1));
        if (bend <= turnThreshold) {
            own[j] = ceilingMPS;
            continue;
        }
        double widest = 0;
        for (long k = 1; k <= window; ++k)
            widest = std::max(widest, turnBetween(step(j + k - 1), step(j - k)));
        const double radius = 2 * spacing / bend;
        const double limit = std::sqrt(
            acceleration * (radius - radiusOffset + turnOffset / (1 - std::cos(std::min(widest, pi) / 2))));
        own[j] = std::min(ceilingMPS, limit);
    }

    const long ahead = std::max(0L, std::lround(30 / spacing));
    std::vector<double> looked(points.size());
    for (long j = 0; j < n; ++j) {
        double lowest = own[j];
        for (long k = 1; k <= ahead; ++k)
            lowest = std::min(lowest, own[index(j + k)]);
        looked[j] = lowest;
    }

    limits = looked;
    const double brake = acceleration * spacing;
    auto pass = [&] {
        for (long i = n - 2; i >= 0; --i)
            limits[i] = std::min(looked[i], std::sqrt(limits[i + 1] * limits[i + 1] + brake));
    };
    if (!loop) {
        pass();
        return;
    }
    // A loop brakes across the start line: the second pass carries the limits of the first lap's
    // start back over the end of the lap.
    for (int round = 0; round < 2; ++round) {
        limits[n - 1] = std::min(looked[n - 1], limits[0]);
        pass();
    }
    limits[n - 1] = limits[0];
}

double CornerSpeed::limitMPS(double atDistance) const
{
    const std::size_t n = limits.size();
    if (n <= 1 || !(lengthMeters > 0))
        return ceilingMPS;
    double distance = 0;
    if (loop) {
        distance = atDistance > 0 ? atDistance : 0; // NaN reads as the start
        if (!std::isfinite(distance))
            distance = 0;
        distance -= lengthMeters * std::floor(distance / lengthMeters);
    } else {
        distance = std::clamp(atDistance > 0 ? atDistance : 0, 0.0, lengthMeters);
    }
    const double f = distance / lengthMeters * static_cast<double>(n - 1);
    const std::size_t i = std::min(n - 2, static_cast<std::size_t>(std::max(0.0, f)));
    return limits[i] + (f - static_cast<double>(i)) * (limits[i + 1] - limits[i]);
}

} // namespace tarvik
