/*
 * Supplies the Today row's texts and works out the steady power target, falling back to FTP when
 * none is stored.
 */
#include "library/desk/DeskToday.h"

#include "foundation/StringTable.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::string DeskToday::detail(bool hasPlans)
{
    return hasPlans ? localizedText("Your plan, or something else") : localizedText("Nothing planned? Try one of these");
}

std::string DeskToday::holdText(long long watts)
{
    return localizedTextWithComment("Hold %lld W", "Quick ride: a steady power target", watts);
}

int DeskToday::effectivePowerTarget(int stored, int ftp)
{
    // Values below 1 mean no stored target; a stored 30 is lifted to 50.
    if (stored >= 1)
        return std::clamp(stored, 50, 1000);
    // FTP 250 gives 36 steps of 5, so 180.
    const double base = std::max(ftp, 1) * 0.72 / 5.0;
    return std::clamp(static_cast<int>(5.0 * std::round(base)), 50, 1000);
}

int DeskToday::steppedPowerTarget(int stored, int ftp, int step)
{
    // Steps from the offered target, so the first step also works with nothing stored.
    return std::clamp(effectivePowerTarget(stored, ftp) + step, 50, 1000);
}

} // namespace tarvik
