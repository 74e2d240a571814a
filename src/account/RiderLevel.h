#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The level a new rider picks without knowing the FTP, in onboarding order.
enum class RiderLevel { new_, casual, regular, structured, racer };

inline constexpr std::array<RiderLevel, 5> allRiderLevels {RiderLevel::new_, RiderLevel::casual, RiderLevel::regular,
                                                           RiderLevel::structured, RiderLevel::racer};

// "new", "casual", "regular", "structured", "racer".
std::string_view toString(RiderLevel level);
std::optional<RiderLevel> parseRiderLevel(std::string_view text);
// "New to cycling", "Ride now and then", "Ride every week", "Train with structure", "Race".
std::string title(RiderLevel level);
double wattsPerKilogram(RiderLevel level);
// The FTP estimate in steps of 5 W (weight times the level's W/kg, to the nearest 5, halves up).
int estimate(RiderLevel level, double weightKG);

} // namespace tarvik
