/*
 * Steps through the list from DeskEventFormat::lengths() by position: index() finds where a length
 * stands and the other calls derive from that. The list must be ascending and hold at least one
 * entry.
 */
#include "hosting/DeskHostLength.h"

#include "events/DeskEventFormat.h"

#include <algorithm>

namespace tarvik {

int DeskHostLength::index(int minutes)
{
    const std::vector<int>& steps = DeskEventFormat::lengths();
    const auto at = std::find_if(steps.begin(), steps.end(), [minutes](int step) { return step >= minutes; });
    return at == steps.end() ? static_cast<int>(steps.size()) - 1 : static_cast<int>(at - steps.begin());
}

bool DeskHostLength::canShorten(int minutes)
{
    return index(minutes) > 0;
}

bool DeskHostLength::canLengthen(int minutes)
{
    return index(minutes) < static_cast<int>(DeskEventFormat::lengths().size()) - 1;
}

int DeskHostLength::shorter(int minutes)
{
    const std::vector<int>& steps = DeskEventFormat::lengths();
    // For 47 the place is that of 60, so one down gives 45. At the first entry -1 is raised to 0,
    // so 15 stays 15.
    return steps[static_cast<std::size_t>(std::max(index(minutes) - 1, 0))];
}

int DeskHostLength::longer(int minutes)
{
    const std::vector<int>& steps = DeskEventFormat::lengths();
    return steps[static_cast<std::size_t>(std::min(index(minutes) + 1, static_cast<int>(steps.size()) - 1))];
}

} // namespace tarvik
