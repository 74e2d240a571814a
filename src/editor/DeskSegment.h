#pragma once

#include <optional>
#include <vector>

namespace tarvik {

struct BlockDraft;

// One flat or sloped piece of a workout profile. `low` is the power at `start`, `high` at `end`
// (a cool-down has low above high); both absent for a free ride. `part` is 1 for the recovery of
// intervals, else 0.
struct DeskSegment {
    double start = 0;
    double end = 0;
    std::optional<double> low;
    std::optional<double> high;
    int part = 0;

    // The pieces of a whole workout, from its start.
    static std::vector<DeskSegment> sequence(const std::vector<BlockDraft>& drafts);

    friend bool operator==(const DeskSegment&, const DeskSegment&) = default;
};

} // namespace tarvik
