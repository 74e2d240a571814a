#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The rider's sex as the details keep it; the raw values are the JSON texts, in picker order.
enum class RiderSex { male, female, undisclosed };

inline constexpr std::array<RiderSex, 3> allRiderSexes {RiderSex::male, RiderSex::female, RiderSex::undisclosed};

std::string_view toString(RiderSex sex);
std::optional<RiderSex> parseRiderSex(std::string_view text);
// "Male", "Female", "Prefer not to say".
std::string title(RiderSex sex);

} // namespace tarvik
