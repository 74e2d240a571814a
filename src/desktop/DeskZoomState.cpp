/*
 * Derives the zoom in stages: level picks the wanted factor, effective caps it to the window, and
 * nextIn and nextOut step from that capped value. Choices are kept per display identifier, so they
 * outlast a change of target. Until both window dimensions are positive, no window cap applies.
 */
#include "desktop/DeskZoomState.h"

#include "desktop/DeskZoomRules.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

double DeskZoomState::level() const
{
    if (forced)
        return *forced;
    if (!target)
        return 1.0;
    const auto found = overrides.find(target->id);
    return found != overrides.end() ? found->second : target->automaticZoom;
}

double DeskZoomState::effective() const
{
    if (!sizeKnown())
        return level();
    return std::min(level(), DeskZoomRules::windowLimit(windowSize.width, windowSize.height));
}

bool DeskZoomState::isLimited() const
{
    // The 0.005 margin, half a percent, keeps rounding noise from counting as a limit.
    return effective() < level() - 0.005;
}

double DeskZoomState::largestReachable() const
{
    if (!sizeKnown())
        return DeskZoomRules::largest;
    return std::min(DeskZoomRules::largest, DeskZoomRules::windowLimit(windowSize.width, windowSize.height));
}

std::optional<double> DeskZoomState::nextIn() const
{
    const double top = largestReachable();
    const double shown = effective();
    if (!(top > shown + 0.005))
        return std::nullopt;
    for (const double step : DeskZoomRules::steps) {
        // A limit between steps is itself reachable: from 1.5 with a limit of 1.5625 the result is
        // 1.5625, not 1.75.
        if (step > shown + 0.001)
            return std::min(top, step);
    }
    return std::nullopt;
}

std::optional<double> DeskZoomState::nextOut() const
{
    const double shown = effective();
    std::optional<double> result;
    // The steps ascend, so the last one below the shown zoom is the nearest; none remains below
    // 0.75.
    for (const double step : DeskZoomRules::steps) {
        if (step < shown - 0.001)
            result = step;
    }
    return result;
}

bool DeskZoomState::set(std::optional<double> factor)
{
    if (!target)
        return false;
    if (!factor) {
        overrides.erase(target->id);
        return true;
    }
    // The clamped value is stored, but the comparison with the automatic zoom uses the factor as
    // given.
    overrides[target->id] = std::clamp(*factor, DeskZoomRules::smallest, DeskZoomRules::largest);
    // Choosing the automatic value leaves no entry.
    if (std::abs(*factor - target->automaticZoom) <= 0.001)
        overrides.erase(target->id);
    return true;
}

void DeskZoomState::update(const std::optional<Target>& value)
{
    if (value != target)
        target = value;
}

} // namespace tarvik
