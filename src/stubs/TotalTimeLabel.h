#pragma once

#include <string>

namespace tarvik {

// A riding time for the rider: the seconds rounded to whole minutes (halves away from zero);
// below an hour "%lld min", from an hour on the hours, " h " and the minutes as two digits.
// A time that is not a finite number reads as 0 minutes.
std::string totalTimeLabel(double seconds);

} // namespace tarvik
