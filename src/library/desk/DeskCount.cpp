/*
 * Shortens a count by size: plain up to 999, one decimal below 10000, then whole thousands, cut
 * rather than rounded.
 */
#include "library/desk/DeskCount.h"

#include "ride/analysis/RideFormat.h"

namespace tarvik {

std::string deskCount(long long n)
{
    if (n <= 999)
        return std::to_string(n);
    if (n >= 10000)
        return std::to_string(n / 1000) + "k";
    return RideStat::decimal(static_cast<double>(n) / 1000.0, 1) + "k";
}

} // namespace tarvik
