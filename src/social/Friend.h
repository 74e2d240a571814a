#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// One of the rider's friends as the account backend lists them: who, what they are doing now,
// their ride in progress and their latest ride.
struct Friend {
    enum class Status { riding, paused, idle, hidden };

    // A ride of a friend, each part as far as the friend shares it.
    struct Ride {
        std::optional<Date> startedAt;
        std::optional<std::string> course;
        std::optional<std::string> workout;
        std::optional<bool> timeHidden; // absent counts as not hidden
        // When a finished ride ended; absent for a ride under way and from a backend that does
        // not tell it. "Rode 14 minutes ago" counts from here.
        std::optional<Date> endedAt;

        bool operator==(const Ride&) const = default;
        Json toJson() const;
        static Ride fromJson(const Json& j);
    };

    std::string id;
    std::string name;
    std::optional<std::string> image;
    Status status = Status::idle;
    std::optional<Ride> current;
    std::optional<Ride> lastRide;
    bool sharesHistory = false;

    bool operator==(const Friend&) const = default;

    // On a ride now; a paused ride counts.
    bool isRiding() const { return status == Status::riding || status == Status::paused; }

    // Wire form; dates as internet date-times. Throws JsonError for a record that does not fit.
    Json toJson() const;
    static Friend fromJson(const Json& j);
};

std::string_view toString(Friend::Status status);
bool parse(std::string_view raw, Friend::Status* status);

} // namespace tarvik
