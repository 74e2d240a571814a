/*
 * Reads, writes and looks up the sharing flags through one table that pairs each JSON key with a
 * pointer to its member. The lookup and both conversions walk that table, so a new flag needs its
 * row there to be read or written.
 */
#include "foundation/Json.h"
#include "social/RideSocialPreferences.h"

namespace tarvik {

const std::array<std::pair<std::string_view, RideSocialPreferences::Flag>, 10>& RideSocialPreferences::flags()
{
    // Built on first use and then shared. The size must match the rows: one too many does not
    // compile, one too few leaves an empty key with a null member pointer.
    static const std::array<std::pair<std::string_view, Flag>, 10> all {{
        {"shareStatus", &RideSocialPreferences::shareStatus},
        {"shareCourse", &RideSocialPreferences::shareCourse},
        {"shareLastRide", &RideSocialPreferences::shareLastRide},
        {"shareTime", &RideSocialPreferences::shareTime},
        {"shareHistory", &RideSocialPreferences::shareHistory},
        {"sharePower", &RideSocialPreferences::sharePower},
        {"shareHr", &RideSocialPreferences::shareHr},
        {"suggestMe", &RideSocialPreferences::suggestMe},
        {"nearbyRequests", &RideSocialPreferences::nearbyRequests},
        {"rideWithOthers", &RideSocialPreferences::rideWithOthers},
    }};
    return all;
}

std::optional<RideSocialPreferences::Flag> RideSocialPreferences::flag(std::string_view name)
{
    for (const auto& [key, member] : flags())
        if (key == name)
            return member;
    return std::nullopt;
}

Json RideSocialPreferences::toJson() const
{
    Json j = Json::object();
    for (const auto& [key, member] : flags())
        j[std::string(key)] = this->*member;
    return j;
}

RideSocialPreferences RideSocialPreferences::fromJson(const Json& j)
{
    if (!j.is_object())
        throw JsonError("Expected an object but found " + json::typeName(j) + ".");
    // The defaults it starts with do not survive: the loop sets each flag or throws.
    RideSocialPreferences p;
    for (const auto& [key, member] : flags()) {
        // value_or steps in only where no value was read, so a false that was sent stays false.
        if (key == "shareTime" || key == "rideWithOthers")
            p.*member = json::getOptional<bool>(j, key).value_or(true);
        else
            p.*member = json::get<bool>(j, key);
    }
    return p;
}

} // namespace tarvik
