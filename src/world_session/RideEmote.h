#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvik {

// The six cheers riders send each other, in the order of the HUD's emote keys 1 to 6. The raw
// values are the relay's wire names.
enum class RideEmote { rideOn, wave, fire, strong, tough, gg };

inline constexpr std::array<RideEmote, 6> allRideEmotes {RideEmote::rideOn, RideEmote::wave, RideEmote::fire,
                                                         RideEmote::strong, RideEmote::tough, RideEmote::gg};

std::string_view toString(RideEmote emote);
// Case-sensitive: only the six wire names give an emote.
bool parse(std::string_view wire, RideEmote* out);
// The localised button label ("Ride on!", ...).
std::string label(RideEmote emote);
// Position 0 to 5 in the order above.
int position(RideEmote emote);

} // namespace tarvik
