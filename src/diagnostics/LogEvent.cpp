/*
 * Matches the first two message words exactly, case included; the string overload makes views of
 * its words and defers to the other.
 */
#include "diagnostics/LogEvent.h"

namespace tarvik {

bool LogEvent::isRideStart(const std::vector<std::string_view>& words)
{
    if (words.empty() || words[0] != "start")
        return false;
    // A lone "start" gives an empty second word, which matches neither name.
    const std::string_view second = words.size() > 1 ? words[1] : std::string_view {};
    return second == "ride" || second == "simulation";
}

bool LogEvent::isRideStart(const std::vector<std::string>& words)
{
    return isRideStart(std::vector<std::string_view>(words.begin(), words.end()));
}

} // namespace tarvik
