/*
 * Turns clicks, hovers and highlights on a ride page into selections and lit ranges. The functions
 * hold no state: the caller passes in the current selection and stores what comes back. A click
 * goes through blockAt() and then picked(), which prefers a matching step over the block. Lighting
 * is worked out separately, with an explicit highlight taking precedence over hover or selection.
 * Ranges are half-open, and two things count as the same stretch only when both ends match.
 */
#include "ride/page/RidePageSelection.h"

#include "foundation/EnumTable.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr EnumTable<RidePageSelection::Kind, 4> rawValues {{{
    {RidePageSelection::Kind::step, "step"},
    {RidePageSelection::Kind::block, "block"},
    {RidePageSelection::Kind::climb, "climb"},
    {RidePageSelection::Kind::range, "range"},
}}};

} // namespace

std::string_view toString(RidePageSelection::Kind kind)
{
    return rawValues.toString(kind);
}

std::optional<RidePageSelection> RidePageSelection::initial(const std::vector<RideStep>& steps)
{
    // Searched from the back, so the first hit is the last work step.
    for (auto s = steps.rbegin(); s != steps.rend(); ++s)
        if (s->kind == RideStep::Kind::work)
            return RidePageSelection {Kind::step, {s->start, s->end}, s->title(), s->targetFromWatts};
    return std::nullopt;
}

RidePageSelection RidePageSelection::climb(const ClimbEffort& effort)
{
    const int foot = static_cast<int>(effort.footRecordIndex);
    const int top = static_cast<int>(effort.topRecordIndex);
    RidePageSelection s;
    s.kind = Kind::climb;
    // Record indexes serve directly as seconds. The maximum keeps the range at least one second
    // long: foot and top both at 100 give [100, 101).
    s.range = {foot, std::max(foot + 1, top)};
    s.title = effort.climb.name ? *effort.climb.name
                                : localizedTextWithComment("Climb at km %@", "An unnamed climb, by where it starts on the course",
                                                           RideStat::decimal(effort.climb.startMeters / 1000.0, 1));
    return s;
}

RidePageSelection RidePageSelection::ofStep(const RideStep& step)
{
    // Only a work step passes on its target; other kinds are selected without one, even if the
    // step holds a value.
    return {Kind::step, {step.start, step.end}, step.title(), step.kind == RideStep::Kind::work ? step.targetFromWatts : std::nullopt};
}

const RideStep* RidePageSelection::stepAt(const std::vector<RideStep>& steps, int second)
{
    // A second equal to a step's end belongs to the step that starts there. The returned pointer
    // refers into the caller's vector and lasts only as long as that element does.
    for (const auto& s : steps)
        if (s.start <= second && second < s.end)
            return &s;
    return nullptr;
}

const RideBlock* RidePageSelection::blockAt(const std::vector<RideBlock>& blocks, int second)
{
    if (blocks.size() < 2)
        return nullptr;
    for (const auto& b : blocks)
        if (b.start <= second && second < b.end)
            return &b;
    return nullptr;
}

std::optional<RidePageSelection> RidePageSelection::picked(const std::vector<RideStep>& steps,
                                                           const std::vector<RideBlock>& blocks,
                                                           const std::optional<RidePageSelection>& current, int second)
{
    const RideBlock* block = blockAt(blocks, second);
    if (!block)
        return current;
    const RideSecondRange range {block->start, block->end};
    // Compares the range alone, not the kind, so a second click also clears a selection that was
    // stored as a step. None here means cleared, while a click outside the blocks hands back
    // `current`.
    if (current && current->range == range)
        return std::nullopt;
    // A block [300, 600) with a step [300, 600) becomes that step; a block [300, 900) spanning two
    // steps stays a block.
    for (const auto& s : steps)
        if (s.start == block->start && s.end == block->end)
            return ofStep(s);
    return RidePageSelection {Kind::block, range, block->title(), block->averageTargetWatts};
}

std::optional<int> RidePageSelection::litStepID(const std::vector<RideStep>& steps,
                                                const std::optional<std::vector<RideSecondRange>>& highlight,
                                                std::optional<int> hoverSecond)
{
    // Several ranges, or one that matches no step exactly, fall through to the hovered step. A
    // step's start second serves as its id.
    if (highlight && highlight->size() == 1) {
        const auto& r = highlight->front();
        for (const auto& s : steps)
            if (s.start == r.start && s.end == r.end)
                return s.start;
    }
    if (hoverSecond) {
        if (const RideStep* s = stepAt(steps, *hoverSecond))
            return s->start;
    }
    return std::nullopt;
}

std::optional<std::vector<RideSecondRange>> RidePageSelection::litRanges(
    const std::optional<std::vector<RideSecondRange>>& highlight, const std::optional<RidePageSelection>& selection,
    bool selects)
{
    // A highlight that is present but empty still wins over the selection.
    if (highlight)
        return highlight;
    if (selects && selection)
        return std::vector<RideSecondRange> {selection->range};
    return std::nullopt;
}

} // namespace tarvik
