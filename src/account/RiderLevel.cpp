/*
 * Turns the level a rider picks into its stored text, its title and an FTP estimate. Both text
 * directions read one table, so a level's text parses back to the same level.
 */
#include "account/RiderLevel.h"

#include "foundation/EnumTable.h"

#include <cmath>

namespace tarvik {

namespace {

constexpr EnumTable<RiderLevel, 5> rawValues {{{
    {RiderLevel::new_, "new"},
    {RiderLevel::casual, "casual"},
    {RiderLevel::regular, "regular"},
    {RiderLevel::structured, "structured"},
    {RiderLevel::racer, "racer"},
}}};

} // namespace

std::string_view toString(RiderLevel level)
{
    return rawValues.toString(level);
}

std::optional<RiderLevel> parseRiderLevel(std::string_view text)
{
    return rawValues.find(text);
}

std::string title(RiderLevel level)
{
    switch (level) {
    case RiderLevel::new_: return "New to cycling";
    case RiderLevel::casual: return "Ride now and then";
    case RiderLevel::regular: return "Ride every week";
    case RiderLevel::structured: return "Train with structure";
    case RiderLevel::racer: return "Race";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

double wattsPerKilogram(RiderLevel level)
{
    switch (level) {
    case RiderLevel::new_: return 2.0;
    case RiderLevel::casual: return 2.5;
    case RiderLevel::regular: return 3.0;
    case RiderLevel::structured: return 3.6;
    case RiderLevel::racer: return 4.2;
    }
    return 2.0;
}

int estimate(RiderLevel level, double weightKG)
{
    // Rounding counts whole steps of 5 W, so the division comes first: 61 kg at 2.5 W/kg is 152.5
    // W, or 30.5 steps, which rounds to 31 and gives 155.
    return static_cast<int>(std::round(weightKG * wattsPerKilogram(level) / 5.0)) * 5;
}

} // namespace tarvik
