#pragma once

#include <string>

namespace tarvik {

// The compact count of library cards: "999", "1.5k" (one fraction digit in the display locale),
// "12k".
std::string deskCount(long long n);

} // namespace tarvik
