#pragma once

namespace tarvik {

// The virtual gear of a simulation ride, 1 (lightest) to 24 (heaviest). Gear 14 is neutral: the
// course's own resistance; each gear above multiplies the simulated resistance by 1.09, each gear
// below divides it by 1.09. The value does not enforce its bounds: every engine control that
// writes it clamps to 1...24.
struct VirtualGears {
    static constexpr int lowest = 1;
    static constexpr int highest = 24;
    static constexpr int neutral = 14;

    int gear = neutral;

    friend bool operator==(const VirtualGears&, const VirtualGears&) = default;
};

} // namespace tarvik
