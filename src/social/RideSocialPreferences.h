#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "social/Friend.h"
#include "social/FriendRide.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace tarvik {

// The rider's ten sharing flags. The defaults are what the friends store shows before the
// account's flags have loaded.
struct RideSocialPreferences {
    bool shareStatus = true;
    bool shareCourse = true;
    bool shareLastRide = true;
    bool shareTime = true;
    bool shareHistory = false;
    bool sharePower = false;
    bool shareHr = false;
    bool suggestMe = true;
    bool nearbyRequests = true;
    bool rideWithOthers = true;

    using Flag = bool RideSocialPreferences::*;

    bool operator==(const RideSocialPreferences&) const = default;

    // The ten flags by field name (the wire key), in declaration order.
    static const std::array<std::pair<std::string_view, Flag>, 10>& flags();
    // The flag of a field name; none for a name that is not one.
    static std::optional<Flag> flag(std::string_view name);

    // All ten keys as Booleans, in declaration order.
    Json toJson() const;
    // `shareTime` and `rideWithOthers` read as true when missing or null; the others are required.
    // Throws JsonError otherwise.
    static RideSocialPreferences fromJson(const Json& j);

    // What a friend would see of the rider under these flags (RideSocialPreview.cpp): the rider
    // as a friend called "You", during a ride (`riding`) or between rides, whose last ride began
    // at `lastRideAt`; and one ride of the rider's history.
    Friend previewFriend(bool riding, Date lastRideAt) const;
    FriendRide previewRide(Date lastRideAt) const;
    // The one course name every example carries.
    static const char* previewCourse();
};

} // namespace tarvik
