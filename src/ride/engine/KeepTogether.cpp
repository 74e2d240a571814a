/*
 * Finds a median by sorting its own copy of the values.
 */
#include "ride/engine/KeepTogether.h"

#include <algorithm>

namespace tarvik {

std::optional<double> KeepTogether::median(std::vector<double> values)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    // For 1, 2, 3, 4 this is (2 + 3) / 2 = 2.5.
    return (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace tarvik
