#pragma once

#include <optional>
#include <string>

namespace tarvik {

// Why an event is suggested to the rider.
struct DeskForYouReason {
    enum class Kind { friendsGoing, usualTime, yourClub };

    Kind kind = Kind::yourClub;
    int friends = 0; // friendsGoing

    bool operator==(const DeskForYouReason&) const = default;

    static DeskForYouReason friendsGoing(int count) { return {Kind::friendsGoing, count}; }
    static DeskForYouReason usualTime() { return {Kind::usualTime, 0}; }
    static DeskForYouReason yourClub() { return {Kind::yourClub, 0}; }

    // "3 friends going", "Your usual time"; none for the rider's club.
    std::optional<std::string> text() const;
};

} // namespace tarvik
