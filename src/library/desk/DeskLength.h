#pragma once

#include <compare>
#include <string>
#include <vector>

namespace tarvik {

// A closed range of workout minutes. An upper bound of 180 or more means no upper bound, and
// 0...180 means any length. Neighbouring presets share their bound, so a 30-minute workout lies
// in both "Up to 30 min" and "30–45 min".
struct DeskLengthRange {
    double lower = 0.0;
    double upper = 180.0;

    auto operator<=>(const DeskLengthRange&) const = default;
    bool operator==(const DeskLengthRange&) const = default;

    bool isAny() const { return lower == 0.0 && upper == 180.0; }
    // lower <= minutes, and minutes <= upper unless the range has no upper bound.
    bool holds(double minutes) const { return lower <= minutes && (upper >= 180.0 || minutes <= upper); }
};

// The length presets and texts of the library's length filter.
namespace DeskLength {
inline constexpr DeskLengthRange any {0.0, 180.0};
// 0...30, 30...45, 45...60, 60...90, 90...180.
const std::vector<DeskLengthRange>& presets();
// The pill and chip text: "90+ min", "30–45 min", "≤30 min".
std::string title(DeskLengthRange range);
// The menu text: "Any length", "90 min and longer", "30–45 min", "Up to 30 min".
std::string presetTitle(DeskLengthRange range);
// The window a typed length in minutes stands for: 30 -> 20...35, 12 -> 0...15.
DeskLengthRange window(int minutes);
} // namespace DeskLength

} // namespace tarvik
