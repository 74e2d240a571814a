#pragma once

#include "social/FriendRide.h"

#include <string>

namespace tarvik {

// The two lines over a friend's ride: its title (the workout ridden, else the ride's name, else
// "Ride") and the course and date under it, each only when known.
namespace FriendRideRowText {

std::string title(const FriendRide& ride);
// The date in the display locale, as every other date and time of the app.
std::string subtitle(const FriendRide& ride);
// The same in an ICU locale ("en_GB").
std::string subtitle(const FriendRide& ride, const std::string& locale);

} // namespace FriendRideRowText

} // namespace tarvik
