/*
 * Works out what to tell the rider about climbs from the course, the rider's position and the
 * records so far. `card` asks `ClimbPhase` where the rider stands and adds the seconds ridden when
 * on a climb; `topped` first makes a cheap check for a top just behind and only then looks through
 * the records. Both are stateless and give nothing when an input is missing.
 */
#include "ride/hud/RideClimbWatch.h"

#include "ride/courses/ClimbTiming.h"

namespace tarvik {

std::optional<RideClimbWatch::Card> RideClimbWatch::card(const std::optional<Route>& route,
                                                         const std::optional<RoutePosition>& position,
                                                         const std::vector<Climb>& climbs,
                                                         const std::vector<RideRecord>& records)
{
    if (!route || !position || climbs.empty())
        return std::nullopt;
    const ClimbPhase phase = ClimbPhase::at(climbs, *route, *position, lookahead);
    if (phase.kind == ClimbPhase::Kind::none)
        return std::nullopt;
    Card card {phase, std::nullopt};
    if (phase.kind == ClimbPhase::Kind::on && !records.empty()) {
        // The ride distance at which this pass over the climb began.
        const double foot = position->distanceMeters - position->lapDistanceMeters + phase.climb->startMeters;
        const std::size_t line = lineIndex(records);
        // Record indexes serve as seconds here, with one record for each second: twelve records
        // end at 11, so a foot crossed at 5 gives 6 s.
        const double last = static_cast<double>(records.size() - 1);
        if (const auto crossing = ClimbTiming::crossing(records, foot, line))
            card.secondsOnClimb = last - crossing->time;
        else if (line + 1 < records.size() && records[line].route && records[line].route->distanceMeters >= foot)
            card.secondsOnClimb = last; // the run began already past the foot
    }
    return card;
}

std::optional<ClimbEffort> RideClimbWatch::topped(const std::optional<Route>& route,
                                                  const std::optional<RoutePosition>& position,
                                                  const std::vector<Climb>& climbs,
                                                  const std::vector<RideRecord>& records)
{
    if (!route || !position || climbs.empty())
        return std::nullopt;
    bool near = false;
    for (const Climb& climb : climbs) {
        double gap = position->lapDistanceMeters - climb.endMeters;
        // On a loop a top near the finish lies behind a rider already on the next lap: at 50 m
        // with a top at 1990 m of 2000, -1940 + 2000 = 60 m.
        if (route->loop && gap < 0)
            gap += route->lengthMeters;
        if (gap >= 0 && gap <= topWindow) {
            near = true;
            break;
        }
    }
    // No top is close enough behind, so the records need not be searched.
    if (!near)
        return std::nullopt;
    return ClimbTiming::justFinished(ClimbTiming::efforts(records, *route, climbs), records.size(), justFinishedRecords);
}

} // namespace tarvik
