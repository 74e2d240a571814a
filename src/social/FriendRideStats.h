#pragma once

#include "social/FriendRide.h"

#include <string>
#include <vector>

namespace tarvik {

// The stat cells of a friend's ride, in their fixed order: time, distance, power, TSS and heart
// rate; a figure the ride does not carry (the friend does not share it) has no cell.
struct FriendRideStats {
    struct Cell {
        std::string value;
        std::string label;
        bool operator==(const Cell&) const = default;
    };

    static std::vector<Cell> of(const FriendRide& ride);
};

} // namespace tarvik
