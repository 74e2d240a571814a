/*
 * Turns a route's points into rated climbs in passes over point indices. Smoothed grades that look
 * backwards mark climbing stretches, which are trimmed to their lowest and highest points.
 * Neighbouring runs are then merged until a pass changes nothing, and what remains is scored,
 * filtered and named. The order matters: merging compares neighbours, so the runs must stay in
 * course order, and scoring must see merged runs, because two ramps may earn a category only
 * together.
 */
#include "ride/courses/ClimbDetector.h"

#include "ride/courses/Route.h"
#include "ride/courses/RouteCatalog.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

constexpr double climbingGrade = 0.03;

// Borrows the route's points, so it must not outlive the route.
struct Profile {
    const std::vector<Route::Point>& points;

    double d(std::size_t i) const { return points[i].d; }
    double e(std::size_t i) const { return points[i].ele; }
};

// Grade between two points, 0 when they do not lie apart.
double gradeBetween(const Profile& p, std::size_t from, std::size_t to)
{
    const double run = p.d(to) - p.d(from);
    return run > 0 ? (p.e(to) - p.e(from)) / run : 0;
}

// Whether the later run b continues the earlier run a: it tops a, the dip between them is small,
// and together they are still steep enough.
bool joins(const Profile& p, const ClimbDetector::Run& a, const ClimbDetector::Run& b)
{
    if (!(p.e(b.end) > p.e(a.end)))
        return false;
    // A quarter of the first run's gain, held to 10 to 30 m: 20 m gained allows 10, 60 allows 15,
    // 200 allows 30.
    const double allowedDip = std::clamp((p.e(a.end) - p.e(a.start)) / 4, 10.0, 30.0);
    double lowest = p.e(a.end);
    // The later run's foot is searched up to one window back and may lie before the earlier top;
    // the max makes the loop look at the top at least.
    for (std::size_t i = a.end; i <= std::max(a.end, b.start); ++i)
        lowest = std::min(lowest, p.e(i));
    if (p.e(a.end) - lowest > allowedDip)
        return false;
    const double run = p.d(b.end) - p.d(a.start);
    if (!(run > 0))
        return false;
    const double together = (p.e(b.end) - p.e(a.start)) / run;
    return together >= std::max(0.75 * std::max(a.coreGrade, b.coreGrade), climbingGrade);
}

std::optional<ClimbCategory> categoryOf(double score)
{
    if (score >= 80000)
        return ClimbCategory::hc;
    if (score >= 64000)
        return ClimbCategory::one;
    if (score >= 32000)
        return ClimbCategory::two;
    if (score >= 16000)
        return ClimbCategory::three;
    if (score >= 8000)
        return ClimbCategory::four;
    return std::nullopt;
}

} // namespace

std::vector<Climb> ClimbDetector::climbs(const Route& route)
{
    const std::size_t n = route.points.size();
    std::vector<Climb> result;
    if (n <= 2)
        return result;
    const Profile p {route.points};

    // The number of points in 100 m, at least one: spacing 10 gives 10, spacing 300 rounds to 0
    // and is raised to 1.
    const auto window = static_cast<std::size_t>(std::max(1.0, std::round(100 / std::max(route.spacingMeters, 1.0))));
    std::vector<double> smoothed(n);
    for (std::size_t j = 0; j < n; ++j)
        smoothed[j] = gradeBetween(p, j >= window ? j - window : 0, j);

    std::vector<Run> runs;
    for (std::size_t j = 0; j < n;) {
        if (!(smoothed[j] >= climbingGrade)) {
            ++j;
            continue;
        }
        std::size_t i = j + 1;
        while (i < n && smoothed[i] >= climbingGrade)
            ++i;
        // g(j) already measured the climb one window behind j, so the foot may lie there.
        Run run;
        run.start = j >= window ? j - window : 0;
        for (std::size_t k = run.start; k < i; ++k) {
            // The `<=` moves the foot to the last of equal lows, which leaves flat ground before
            // the climb out of its length.
            if (p.e(k) <= p.e(run.start))
                run.start = k;
        }
        run.end = run.start;
        for (std::size_t k = run.start; k < i; ++k) {
            // The strict `>` keeps the first of equal highs, so a flat summit adds no length.
            if (p.e(k) > p.e(run.end))
                run.end = k;
        }
        run.coreGrade = gradeBetween(p, run.start, run.end);
        runs.push_back(run);
        j = i;
    }

    // A merged run has gained more and may therefore allow a larger dip than its first part did,
    // so passes repeat until none joins.
    for (bool joined = true; joined;) {
        joined = false;
        std::vector<Run> output;
        for (const Run& run : runs) {
            if (!output.empty() && joins(p, output.back(), run)) {
                // The steeper core grade is carried on, not recomputed, so a long gentle merge
                // does not lower the bar for the next one.
                output.back() = {output.back().start, run.end, std::max(output.back().coreGrade, run.coreGrade)};
                joined = true;
            } else {
                output.push_back(run);
            }
        }
        runs = std::move(output);
    }

    const auto catalogue = RouteCatalog::info(route.id);
    for (const Run& run : runs) {
        const double length = p.d(run.end) - p.d(run.start);
        if (!(length > 0))
            continue;
        const double averagePercent = (p.e(run.end) - p.e(run.start)) / length * 100;
        if (!(averagePercent >= 3))
            continue;
        // The length cancels out: the score is 100 times the metres gained, so the lowest category
        // needs 80 m.
        const auto category = categoryOf(length * averagePercent);
        if (!category)
            continue;

        Climb climb;
        // Taken from the result's size, so dropped runs leave no gaps in the numbering.
        climb.index = static_cast<int>(result.size());
        climb.startMeters = p.d(run.start);
        climb.endMeters = p.d(run.end);
        climb.startElevation = p.e(run.start);
        climb.topElevation = p.e(run.end);
        climb.category = *category;
        // A smoothed grade looks back one window; starting a window after the foot keeps the
        // ground before it out. Shorter runs fall back to their average grade.
        if (run.end >= run.start + window) {
            climb.maxGrade = smoothed[run.start + window];
            for (std::size_t k = run.start + window; k <= run.end; ++k)
                climb.maxGrade = std::max(climb.maxGrade, smoothed[k]);
        } else {
            climb.maxGrade = (p.e(run.end) - p.e(run.start)) / length;
        }
        if (catalogue) {
            for (const auto& named : catalogue->climbs) {
                // The first catalogue entry within 500 m wins, even if a later one is nearer.
                if (std::abs(named.startMeters - climb.startMeters) <= 500) {
                    climb.name = named.name;
                    break;
                }
            }
        }
        result.push_back(std::move(climb));
    }
    return result;
}

} // namespace tarvik
