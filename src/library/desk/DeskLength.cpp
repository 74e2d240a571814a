/*
 * Turns length ranges into filter texts, and a typed number of minutes into a range. Both text
 * methods treat an upper bound of 180 or more as open, and presetTitle leaves a range with two
 * real bounds to title.
 */
#include "library/desk/DeskLength.h"

#include "foundation/StringTable.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

long long whole(double bound)
{
    // Converting NaN or infinity to an integer is undefined, so those become 0; other bounds lose
    // their fraction.
    return std::isfinite(bound) ? static_cast<long long>(bound) : 0;
}

double roundAway(double value)
{
    return std::round(value); // std::round rounds halves away from zero
}

} // namespace

const std::vector<DeskLengthRange>& DeskLength::presets()
{
    static const std::vector<DeskLengthRange> list {{0, 30}, {30, 45}, {45, 60}, {60, 90}, {90, 180}};
    return list;
}

std::string DeskLength::title(DeskLengthRange range)
{
    if (range.upper >= 180.0)
        return localizedTextWithComment("%lld+ min", "Workout length filter, e.g. 90+ min", whole(range.lower));
    if (whole(range.lower) != 0)
        return localizedTextWithComment("%lld\u2013%lld min", "Workout length filter, e.g. 30–45 min", whole(range.lower),
                                        whole(range.upper));
    return localizedTextWithComment("\u2264%lld min", "Workout length filter, e.g. ≤30 min", whole(range.upper));
}

std::string DeskLength::presetTitle(DeskLengthRange range)
{
    // Tested before the open upper bound, which would otherwise turn the full range into "0 min
    // and longer".
    if (range.lower == 0.0 && range.upper == 180.0)
        return localizedText("Any length");
    if (range.upper >= 180.0)
        return localizedTextWithComment("%lld min and longer", "Workout length filter", whole(range.lower));
    if (range.lower != 0.0)
        return title(range);
    return localizedTextWithComment("Up to %lld min", "Workout length filter", whole(range.upper));
}

DeskLengthRange DeskLength::window(int minutes)
{
    const double m = minutes;
    // Both ends snap to multiples of 5: for 33, 23 / 5 = 4.6 gives 25 and 38 / 5 = 7.6 gives 40.
    // From 173 minutes on the upper end reaches 180 and so counts as open.
    const double lower = std::max(0.0, roundAway((m - 10.0) / 5.0) * 5.0);
    // The larger of the two keeps the range in order for negative input: -20 gives 0...0.
    const double upper = std::max(lower, roundAway((m + 5.0) / 5.0) * 5.0);
    return {lower, upper};
}

} // namespace tarvik
