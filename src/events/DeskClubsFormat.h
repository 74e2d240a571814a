#pragma once

#include <string>

namespace tarvik {

// The club texts shared by the club pages.
namespace DeskClubsFormat {

// "1 member", else "%lld members" (0 included).
std::string members(long long count);

} // namespace DeskClubsFormat
} // namespace tarvik
