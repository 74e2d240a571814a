#pragma once

#include <cstdint>

namespace tarvik {

// A status tone; callers map their own states onto these five.
enum class DesignTone : std::uint8_t { success = 0, danger = 1, warning = 2, brand = 3, muted = 4 };

} // namespace tarvik
