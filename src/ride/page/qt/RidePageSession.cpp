/*
 * Builds the derived state of one loaded ride in dependency order: the analysis first, then the
 * verdict and focus that read its results. The optional plan is laid out before the blocks,
 * because it decides where they come from. `climbs` is left empty here.
 */
#include "ride/page/qt/RidePageSession.h"

#include "ride/analysis/RideBlock.h"
#include "ride/page/RidePlan.h"

namespace tarvik {

std::optional<std::vector<std::optional<int>>> RidePageSession::drawnPlan(const CompletedRide& ride,
                                                                          const std::optional<Workout>& plan,
                                                                          std::optional<int> ftp)
{
    // The qualifier is needed: a plain `drawnPlan` would find this member and recurse without end.
    return tarvik::drawnPlan(ride, plan, ftp);
}

RidePageSession RidePageSession::make(const CompletedRide& ride, std::optional<int> ftp, std::optional<double> weightKG,
                                      const std::optional<Workout>& plan, bool drawsPlan)
{
    RidePageSession s;
    s.analysis = RideAnalysis(ride.records, ftp, weightKG);
    s.verdict = RideVerdict::make(s.analysis);
    if (drawsPlan)
        s.planned = drawnPlan(ride, plan, ftp);
    // The blocks of the targets the ride carried, else of the drawn plan.
    auto blocks = s.planned ? RideBlock::blocks(*s.planned) : RideBlock::blocks(ride.records);
    // The focus is held by shared pointer, so copies of the session act on the same selection.
    s.focus = std::make_shared<RidePageFocus>(s.analysis.steps, std::move(blocks), RidePageSelection::initial(s.analysis.steps));
    s.focus->name(plan, ftp);
    return s;
}

} // namespace tarvik
