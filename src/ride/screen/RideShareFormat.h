#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// The shapes of a ride's share picture: a tall story, a feed post, a transparent overlay.
enum class RideShareFormat { story,
                             post,
                             overlay };

inline constexpr std::array<RideShareFormat, 3> allRideShareFormats {RideShareFormat::story, RideShareFormat::post,
                                                                     RideShareFormat::overlay};

// "Story", "Post", "Overlay": the raw value, also the display title.
const char* toString(RideShareFormat format);
// Exactly one of the raw values (case matters), else none.
std::optional<RideShareFormat> rideShareFormat(std::string_view rawValue);
const char* title(RideShareFormat format);

} // namespace tarvik
