#pragma once

#include <string_view>

namespace tarvik {

// The order in which names are listed to a rider: case-insensitive, digit runs by their value
// ("Intervals 2" before "Intervals 10"), after the current locale. Pure, any thread.
namespace DeskStandardOrder {
// Below 0 when a comes first, 0 when neither does, above 0 when b does.
int compare(std::string_view a, std::string_view b);
} // namespace DeskStandardOrder

} // namespace tarvik
