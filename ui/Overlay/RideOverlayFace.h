#pragma once

#include "RideOverlayFaceValues.h"
#include "overlay/RideOverlaySnapshot.h"

#include <optional>
#include <string>

namespace tarvik {

// What the overlay's card, top bar and tray show of a snapshot, as ready texts and choices for
// the views: which power reading, which message or next step, which clock, what each reading is
// read out as. Rebuilt at every redraw.
struct RideOverlayFace {
    // The card's bottom line: the first of a dropped trainer, a pause, a warning and an
    // announcement; none when nothing needs saying.
    struct Message {
        std::string symbol;
        bool orange = true; // else the brand colour
        std::string text;
        friend bool operator==(const Message&, const Message&) = default;
    };
    static std::optional<Message> message(const RideOverlaySnapshot& s, const std::optional<std::string>& announcement);
    // How far the current step is ridden, 0...1: from its time left, or the ride's share for a
    // step without length.
    static double stepFraction(const RideOverlaySnapshot& s);
    // The compact card's trailing element: "next" in the last 15 s of a step with one after it,
    // "left" (ride time left) otherwise, "" for an open-ended ride.
    static std::string compactTrailing(const RideOverlaySnapshot& s);

    static RideOverlayFaceValues of(const RideOverlaySnapshot& s, const std::optional<std::string>& announcement);
};

} // namespace tarvik
