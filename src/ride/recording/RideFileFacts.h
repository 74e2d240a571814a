#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// What a ride file says about its ride beside the seconds: all its history row needs that the
// records cannot give, so a history rebuilt from the ride files holds each ride as it was (its
// name, whether it was a simulation, its course, workout and FTP, from which its TSS follows, and
// whether it still waits for the rider's review or was given up). Kept in the file's facts
// slots; files of earlier versions have none.
struct RideFileFacts {
    std::string name;
    bool isSimulation = false;
    int ftp = 0;
    std::optional<std::string> routeID;
    std::optional<std::string> workoutID;
    bool pendingReview = true;
    bool interrupted = false;

    // The compact JSON kept in a slot, at most `maxBytes`: a longer name is cut at a character.
    static std::string encode(const RideFileFacts& facts, std::size_t maxBytes);
    // None for text that is not such a record.
    static std::optional<RideFileFacts> decode(std::string_view text);

    bool operator==(const RideFileFacts&) const = default;
};

} // namespace tarvik
