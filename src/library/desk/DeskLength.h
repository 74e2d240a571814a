#pragma once

#include <compare>
#include <string>
#include <vector>

namespace tarvik {

// A range of workout minutes. An upper bound of 180 or more means no upper bound, and 0...180
// means any length. A range the rider types or drags is closed; the five presets split the
// lengths between them, so each workout lies in exactly one (see `DeskLength::presetOf`).
struct DeskLengthRange {
    double lower = 0.0;
    double upper = 180.0;

    auto operator<=>(const DeskLengthRange&) const = default;
    bool operator==(const DeskLengthRange&) const = default;

    bool isAny() const { return lower == 0.0 && upper == 180.0; }
    // A preset: `DeskLength::presetOf(minutes)` is this range. Any other range: lower <= minutes,
    // and minutes <= upper unless the range has no upper bound.
    bool holds(double minutes) const;
    // Closed at both ends whatever the range, as a length typed into the search stands for.
    bool spans(double minutes) const { return lower <= minutes && (upper >= 180.0 || minutes <= upper); }
};

// The length presets and texts of the library's length filter.
namespace DeskLength {
inline constexpr DeskLengthRange any {0.0, 180.0};
// 0...30, 30...45, 45...60, 60...90, 90...180.
const std::vector<DeskLengthRange>& presets();
// The one preset a workout of `minutes` counts in. A bound two presets share goes to the one whose
// title names it: 30 to "Up to 30 min", 45 to "30–45 min", 60 to "45–60 min", 90 to "90 min and
// longer".
DeskLengthRange presetOf(double minutes);
// The pill and chip text: "90+ min", "30–45 min", "≤30 min".
std::string title(DeskLengthRange range);
// The menu text: "Any length", "90 min and longer", "30–45 min", "Up to 30 min".
std::string presetTitle(DeskLengthRange range);
// The window a typed length in minutes stands for: 30 -> 20...35, 12 -> 0...15.
DeskLengthRange window(int minutes);
} // namespace DeskLength

} // namespace tarvik
