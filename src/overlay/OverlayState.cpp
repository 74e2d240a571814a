/*
 * Decides when the overlay must redraw and which announcement goes with its snapshot. The caller
 * asks `changes`, then hands the same snapshot and time to `update`.
 */
#include "overlay/OverlayState.h"

namespace tarvik {

bool OverlayState::changes(const std::optional<RideOverlaySnapshot>& next, Date now) const
{
    if (snapshot.has_value() != next.has_value())
        return true;
    if (snapshot && !(*snapshot == *next))
        return true;
    // The same `>=` as in `update`, so the redraw asked for here does clear the text.
    return announcement.has_value() && now >= announcementUntil;
}

void OverlayState::update(std::optional<RideOverlaySnapshot> next, Date now)
{
    if (now >= announcementUntil)
        announcement.reset();
    if (next && snapshot) {
        // Compares with the old snapshot, so this must come before `snapshot` is replaced.
        if (auto text = next->announcement(*snapshot)) {
            announcement = std::move(text);
            announcementUntil = now.addingSeconds(announcementSeconds);
        }
    }
    if (!next)
        announcement.reset();
    snapshot = std::move(next);
}

bool OverlayState::readingsOnly(const RideOverlaySnapshot& shown, const RideOverlaySnapshot& next)
{
    if (shown == next)
        return false;
    // With the shown readings copied in, any difference left lies elsewhere.
    RideOverlaySnapshot rest = next;
    rest.power = shown.power;
    rest.heartRate = shown.heartRate;
    rest.cadence = shown.cadence;
    return rest == shown;
}

} // namespace tarvik
