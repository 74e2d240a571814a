#pragma once

#include "library/desk/DeskBlockRow.h"

#include <optional>
#include <utility>
#include <vector>

namespace tarvik {

// What is hovered in the workout sheet: a whole row of the steps table, or one child of a
// repeated row, in one repetition or (without `rep`) in all of them. Links the table and the
// power profile both ways.
struct DeskStepHover {
    enum class Kind { row, child };

    Kind kind = Kind::row;
    int row = 0;
    int child = 0;
    std::optional<int> rep;

    bool operator==(const DeskStepHover&) const = default;

    static DeskStepHover ofRow(int row) { return {Kind::row, row, 0, std::nullopt}; }
    static DeskStepHover ofChild(int row, int child, std::optional<int> rep) { return {Kind::child, row, child, rep}; }

    // The half-open time ranges [first, second) to highlight on the profile.
    std::vector<std::pair<double, double>> ranges(const std::vector<DeskBlockRow>& rows) const;
    // The row or child under a time of the profile; none outside every row.
    static std::optional<DeskStepHover> at(double time, const std::vector<DeskBlockRow>& rows);
};

} // namespace tarvik
