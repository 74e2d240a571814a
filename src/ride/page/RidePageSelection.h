#pragma once

#include "ride/analysis/RideBlock.h"
#include "ride/analysis/RideSeries.h"
#include "ride/analysis/RideStep.h"
#include "ride/courses/ClimbEffort.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What is selected on a ride page: a step, a planned block, a climb or a dragged range of
// seconds [start, end).
struct RidePageSelection {
    enum class Kind { step, block, climb, range };

    Kind kind = Kind::range;
    RideSecondRange range;
    std::optional<std::string> title;
    std::optional<int> targetWatts;

    // The last work step of a ride, which a fresh page opens with; none without one.
    static std::optional<RidePageSelection> initial(const std::vector<RideStep>& steps);
    static RidePageSelection climb(const ClimbEffort& effort);
    // A step as a click on its row selects it.
    static RidePageSelection ofStep(const RideStep& step);

    // The rules of the page's focus, on its plain values.
    static const RideStep* stepAt(const std::vector<RideStep>& steps, int second);
    // None for a ride of fewer than two blocks.
    static const RideBlock* blockAt(const std::vector<RideBlock>& blocks, int second);
    // The selection after a click at `second`: the block under it (as its step when a step has
    // exactly its range), or none when that block was selected already; `current` unchanged when
    // no block is there.
    static std::optional<RidePageSelection> picked(const std::vector<RideStep>& steps, const std::vector<RideBlock>& blocks,
                                                   const std::optional<RidePageSelection>& current, int second);
    // The step to light: the single highlighted range's step, else the hovered step.
    static std::optional<int> litStepID(const std::vector<RideStep>& steps,
                                        const std::optional<std::vector<RideSecondRange>>& highlight,
                                        std::optional<int> hoverSecond);
    // What the map lights: the highlight, else the selection when `selects`.
    static std::optional<std::vector<RideSecondRange>> litRanges(const std::optional<std::vector<RideSecondRange>>& highlight,
                                                                 const std::optional<RidePageSelection>& selection, bool selects);

    bool operator==(const RidePageSelection&) const = default;
};

std::string_view toString(RidePageSelection::Kind kind);

} // namespace tarvik
