#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// How the rider describes their riding; each level stands for an FTP of so many watts per
// kilogram, which onboarding offers in place of a known FTP.
enum class RiderLevel { new_, casual, regular, structured, racer };

namespace RiderLevels {

inline constexpr std::array<RiderLevel, 5> all {RiderLevel::new_, RiderLevel::casual, RiderLevel::regular,
                                                RiderLevel::structured, RiderLevel::racer};

// 2.0, 2.5, 3.0, 3.6 and 4.2 W/kg.
double wattsPerKG(RiderLevel level);
// The weight times the level's factor, rounded to a multiple of 5 W (halves away from zero).
int estimate(RiderLevel level, double weightKG);
// "New to cycling", "Ride now and then", "Ride every week", "Train with structure", "Race".
std::string title(RiderLevel level);
// "new", "casual", "regular", "structured", "racer".
std::string toString(RiderLevel level);
std::optional<RiderLevel> parse(std::string_view text);

} // namespace RiderLevels
} // namespace tarvik
