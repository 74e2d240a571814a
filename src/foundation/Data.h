#pragma once

#include <cstdint>
#include <vector>

namespace tarvik {

// Raw bytes. Stored records write a Data field as Base64 text, never as an array of numbers.
using Data = std::vector<std::uint8_t>;

} // namespace tarvik
