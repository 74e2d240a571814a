#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The words that mark support-log events the diagnostics summary counts.
class LogEvent {
public:
    // A line whose message begins "trainer dropped" marks a trainer drop.
    static constexpr std::array<std::string_view, 2> trainerDropped {"trainer", "dropped"};

    // "start ride" or "start simulation" at the start of a line's message words.
    static bool isRideStart(const std::vector<std::string_view>& words);
    static bool isRideStart(const std::vector<std::string>& words);
};

} // namespace tarvik
