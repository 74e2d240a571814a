#pragma once

#include "foundation/Date.h"
#include "overlay/RideOverlaySnapshot.h"

#include <optional>
#include <string>

namespace tarvik {

// The last snapshot the overlay shows and the short announcement it carries for 5 seconds.
struct OverlayState {
    static constexpr double announcementSeconds = 5.0;

    std::optional<RideOverlaySnapshot> snapshot;
    std::optional<std::string> announcement;
    // Year 1: long before any announcement.
    Date announcementUntil = Date(-63113904000.0);

    // Whether `next` needs a redraw: a ride that started, ended or changed, or an announcement
    // that has run out.
    bool changes(const std::optional<RideOverlaySnapshot>& next, Date now) const;
    void update(std::optional<RideOverlaySnapshot> next, Date now);
    // Whether `next` differs from `shown` in the trainer's live readings (power, heart rate,
    // cadence) and in nothing else. These come with every trainer sample, the clock with every
    // ride second; the panel shows a change of readings alone with the next second's.
    static bool readingsOnly(const RideOverlaySnapshot& shown, const RideOverlaySnapshot& next);

    friend bool operator==(const OverlayState&, const OverlayState&) = default;
};

} // namespace tarvik
