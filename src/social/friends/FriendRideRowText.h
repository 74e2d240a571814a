#pragma once

#include "social/FriendRide.h"

#include <string>

namespace tarvik {

// The two lines over a friend's ride: its title (the workout ridden, else the ride's name, else
// "Ride") and the course and date under it, each only when known.
namespace FriendRideRowText {

std::string title(const FriendRide& ride);
std::string subtitle(const FriendRide& ride);

} // namespace FriendRideRowText

} // namespace tarvik
