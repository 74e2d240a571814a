/*
 * Picks the warning for the quit dialog from two flags.
 */
#include "desktop/DeskQuitPrompt.h"

namespace tarvik::DeskQuitPrompt {

std::optional<std::string> message(bool hasActiveRide, bool hasDraft)
{
    // The combined case comes first, since either single test below would also match it.
    if (hasActiveRide && hasDraft)
        return "You have a ride in progress and unsaved workout changes, which will be lost.";
    if (hasActiveRide)
        return "You have a ride in progress.";
    if (hasDraft)
        return "Your workout has unsaved changes, which will be lost.";
    return std::nullopt;
}

} // namespace tarvik::DeskQuitPrompt
