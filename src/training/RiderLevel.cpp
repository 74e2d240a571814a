/*
 * Gives each rider level its power factor, title and stored text. The FTP estimate builds on the
 * factor, and one table serves both text directions.
 */
#include "training/RiderLevel.h"

#include "foundation/EnumTable.h"

#include <cmath>

namespace tarvik::RiderLevels {

double wattsPerKG(RiderLevel level)
{
    switch (level) {
    case RiderLevel::new_: return 2.0;
    case RiderLevel::casual: return 2.5;
    case RiderLevel::regular: return 3.0;
    case RiderLevel::structured: return 3.6;
    case RiderLevel::racer: return 4.2;
    }
    // Reached only by a value outside the enumerators, which gets the lowest factor.
    return 2.0;
}

// Rounds the count of 5 W steps, not the watts: 65 kg at casual is 162.5 W, or 32.5 steps, which
// becomes 33 and gives 165. The result has to fit an int.
int estimate(RiderLevel level, double weightKG)
{
    // std::round rounds halves away from zero.
    return static_cast<int>(std::round(weightKG * wattsPerKG(level) / 5.0)) * 5;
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
    return {};
}

namespace {

constexpr EnumTable<RiderLevel, 5> rawValues {{{
    {RiderLevel::new_, "new"},
    {RiderLevel::casual, "casual"},
    {RiderLevel::regular, "regular"},
    {RiderLevel::structured, "structured"},
    {RiderLevel::racer, "racer"},
}}};

} // namespace

std::string toString(RiderLevel level)
{
    // Copies the table's text, so the caller owns the string.
    return std::string(rawValues.toString(level));
}

std::optional<RiderLevel> parse(std::string_view text)
{
    return rawValues.find(text);
}

} // namespace tarvik::RiderLevels
