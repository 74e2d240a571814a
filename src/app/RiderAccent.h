#pragma once

#include "app/RiderProfile.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The accent colour of a rider, stable per rider id. Integer raw values 0 to 4 in case order;
// the colours themselves are the screens' choice.
enum class RiderAccent { violet = 0, blue = 1, teal = 2, green = 3, pink = 4 };

inline constexpr std::array<RiderAccent, 5> allRiderAccents {RiderAccent::violet, RiderAccent::blue, RiderAccent::teal,
                                                             RiderAccent::green, RiderAccent::pink};

// The case of a raw value; none outside 0...4.
std::optional<RiderAccent> riderAccentFromRawValue(int raw);

// The accent of `id` on its own: 32-bit FNV-1a of its UTF-8 bytes, modulo 5, in case order.
RiderAccent riderAccent(std::string_view id);

// The accents of the riders in registry order: each takes its own accent, or the next free one
// in case order while fewer than five are given, so up to five riders all differ. Earlier
// riders keep theirs when one is added at the end.
std::map<std::string, RiderAccent> assignRiderAccents(const std::vector<RiderProfile>& riders);

} // namespace tarvik
