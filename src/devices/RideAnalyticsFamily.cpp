/*
 * Maps a trainer's name to a family key by searching the lower-cased name for known fragments,
 * with "other" when none fits or there is no name.
 */
#include "devices/RideAnalyticsFamily.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>
#include <utility>

namespace tarvik {

std::string RideAnalyticsFamily::trainerFamily(std::optional<std::string_view> name)
{
    using Row = std::pair<std::string_view, std::vector<std::string_view>>;
    // Row order decides ties: "Wahoo Tacx" contains fragments of two rows and gives "wahoo".
    // Fragments must be lower case, since only the name is folded.
    static const std::array<Row, 13> families {{
        {"wahoo", {"kickr", "wahoo"}},
        {"tacx", {"tacx"}},
        {"elite", {"elite", "suito", "direto"}},
        {"saris", {"saris", "cycleops"}},
        {"zwift", {"zwift"}},
        {"wattbike", {"wattbike"}},
        {"jetblack", {"jetblack", "victory"}},
        {"magene", {"magene"}},
        {"thinkrider", {"thinkrider"}},
        {"van_rysel", {"van rysel"}},
        {"garmin", {"garmin"}},
        {"kinetic", {"kinetic"}},
        {"stages", {"stages"}},
    }};
    if (!name)
        return "other";
    std::string lower(*name);
    // The character goes through unsigned char because tolower is undefined for negative values
    // other than EOF, which bytes of a UTF-8 name could otherwise produce.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [family, fragments] : families)
        for (const auto fragment : fragments)
            if (lower.find(fragment) != std::string::npos)
                return std::string(family);
    return "other";
}

} // namespace tarvik
