#pragma once

#include <array>
#include <cstdint>

namespace tarvik {

// One 8-byte ANT+ data page as carried by a data message.
using ANTPage = std::array<std::uint8_t, 8>;

} // namespace tarvik
