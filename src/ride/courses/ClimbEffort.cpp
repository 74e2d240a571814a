/*
 * Derives an effort's climbing speed and its key from the stored fields.
 */
#include "ride/courses/ClimbEffort.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik {

std::optional<int> ClimbEffort::vam() const
{
    if (!(seconds > 0))
        return std::nullopt;
    const double metersPerHour = std::round((climb.topElevation - climb.startElevation) / seconds * 3600);
    constexpr double limit = std::numeric_limits<int>::max();
    // Clamped before the cast, because converting a double beyond the range of int is undefined
    // behaviour.
    return static_cast<int>(std::clamp(metersPerHour, -limit, limit));
}

std::string ClimbEffort::key() const
{
    return std::to_string(lap) + "-" + std::to_string(climb.index);
}

} // namespace tarvik
