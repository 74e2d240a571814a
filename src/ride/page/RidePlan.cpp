/*
 * Decides which workout a finished ride is shown against and turns it into watts per record.
 * ridePlan() looks for a library workout by id, rebuilds one from the stored blocks through
 * serverPlan(), and compares the two when both exist. drawnPlan() then samples a plan over the
 * length of the recording. Absence is an ordinary result throughout, returned as an empty
 * optional.
 */
#include "ride/page/RidePlan.h"

#include "ride/analysis/RideTraceSampling.h"
#include "ride/page/SameTargets.h"
#include "training/FirstRideWorkout.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::optional<Workout> serverPlan(const RideSummary& summary)
{
    if (!summary.plannedBlocks || !summary.ftp || *summary.ftp < 1 || summary.plannedBlocks->empty())
        return std::nullopt;
    const auto& blocks = *summary.plannedBlocks;
    // One block with a starting target is enough; if none has one, there is no plan.
    if (std::none_of(blocks.begin(), blocks.end(), [](const auto& b) { return b.fromWatts.has_value(); }))
        return std::nullopt;
    // Held as a double so that the divisions below keep their fraction: 150 W at 250 is 0.6.
    const double ftp = *summary.ftp;
    Workout workout;
    workout.name = summary.name;
    for (const auto& b : blocks) {
        // One missing end makes the whole block a free ride, even if the other end is set.
        if (!b.fromWatts || !b.toWatts)
            workout.blocks.push_back(WorkoutBlock::freeRide(b.seconds));
        else if (*b.fromWatts == *b.toWatts)
            workout.blocks.push_back(WorkoutBlock::steady(b.seconds, *b.fromWatts / ftp));
        else
            workout.blocks.push_back(WorkoutBlock::ramp(b.seconds, *b.fromWatts / ftp, *b.toWatts / ftp, RampKind::ramp));
    }
    try {
        workout.validate();
    } catch (...) {
        // fallback: a plan that does not validate is no plan: the ride goes without one.
        return std::nullopt;
    }
    return workout;
}

std::optional<Workout> ridePlan(const RideSummary& summary, const std::optional<CatalogWorkout>& candidate)
{
    std::vector<const CatalogWorkout*> candidates;
    if (candidate)
        candidates.push_back(&*candidate);
    // Comes after the caller's candidate, so the candidate wins if both match.
    candidates.push_back(&FirstRideWorkout::catalog());
    std::optional<Workout> local;
    if (summary.workoutID)
        for (const CatalogWorkout* c : candidates)
            if (c->id == *summary.workoutID || (c->remoteId && *c->remoteId == *summary.workoutID)) {
                local = c->workout;
                break;
            }
    auto server = serverPlan(summary);
    if (!server)
        return local;
    // On a mismatch the stored blocks win, since they came with the ride.
    if (local && summary.ftp && SameTargets::shared().check(*local, *server, *summary.ftp))
        return local;
    return server;
}

std::optional<std::vector<std::optional<int>>> drawnPlan(const CompletedRide& ride, const std::optional<Workout>& plan,
                                                         std::optional<int> ftp)
{
    if (!plan || !ftp)
        return std::nullopt;
    // A single recorded target is enough to leave the plan undrawn.
    for (const auto& r : ride.records)
        if (r.targetWatts)
            return std::nullopt;
    const auto n = static_cast<int>(ride.records.size());
    const auto sampled = plannedTargets(*plan, *ftp, n, n);
    std::vector<std::optional<int>> out;
    out.reserve(sampled.size());
    bool any = false;
    for (const auto& s : sampled) {
        if (s) {
            out.push_back(static_cast<int>(std::round(*s)));
            any = true;
        } else {
            out.push_back(std::nullopt);
        }
    }
    // A plan made only of free riding would otherwise give a list of empty values.
    if (!any)
        return std::nullopt;
    return out;
}

} // namespace tarvik
