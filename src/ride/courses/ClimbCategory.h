#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// How hard a climb is, by length and steepness. Ordered: `four` is the easiest, `hc` the
// hardest, so the largest category of a list is its hardest climb.
enum class ClimbCategory : int {
    four = 1,
    three = 2,
    two = 3,
    one = 4,
    hc = 5,
};

inline constexpr std::array<ClimbCategory, 5> allClimbCategories {
    ClimbCategory::four, ClimbCategory::three, ClimbCategory::two, ClimbCategory::one, ClimbCategory::hc};

// The category of a raw value 1 to 5; nothing for any other value.
std::optional<ClimbCategory> climbCategory(int rawValue);

// "Cat 4", "Cat 3", "Cat 2", "Cat 1", "HC".
std::string_view label(ClimbCategory category);

} // namespace tarvik
