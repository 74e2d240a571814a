/*
 * Maps raw numbers to climb categories and categories to labels, with the range checked before the
 * cast.
 */
#include "ride/courses/ClimbCategory.h"

namespace tarvik {

std::optional<ClimbCategory> climbCategory(int rawValue)
{
    if (rawValue < 1 || rawValue > 5)
        return std::nullopt;
    return static_cast<ClimbCategory>(rawValue);
}

std::string_view label(ClimbCategory category)
{
    switch (category) {
    case ClimbCategory::four:
        return "Cat 4";
    case ClimbCategory::three:
        return "Cat 3";
    case ClimbCategory::two:
        return "Cat 2";
    case ClimbCategory::one:
        return "Cat 1";
    case ClimbCategory::hc:
        return "HC";
    }
    // Reached only by a value that matches no enumerator; it reads as the easiest category.
    return "Cat 4";
}

} // namespace tarvik
