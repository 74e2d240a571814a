#include "account/RiderLevel.h"

#include <cmath>

namespace tarvik {

std::string_view toString(RiderLevel level)
{
    switch (level) {
    case RiderLevel::new_: return "new";
    case RiderLevel::casual: return "casual";
    case RiderLevel::regular: return "regular";
    case RiderLevel::structured: return "structured";
    case RiderLevel::racer: return "racer";
    }
    return "new";
}

std::optional<RiderLevel> parseRiderLevel(std::string_view text)
{
    for (const RiderLevel level : allRiderLevels)
        if (toString(level) == text)
            return level;
    return std::nullopt;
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
    return static_cast<int>(std::round(weightKG * wattsPerKilogram(level) / 5.0)) * 5;
}

} // namespace tarvik
