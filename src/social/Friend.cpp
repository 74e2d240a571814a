/*
 * Converts friends and their rides to and from the backend's JSON. Reading is strict: a value that
 * is not an object or an unknown status throws, and an error inside a nested ride is passed on
 * with its key added. The status names come from one table used in both directions.
 */
#include "social/Friend.h"

#include "account/VelmoraWire.h"
#include "foundation/EnumTable.h"
#include "training/InternetDate.h"

namespace tarvik {

namespace {

// A new status needs a row here and a larger count, or it has no wire name.
constexpr EnumTable<Friend::Status, 4> statuses {{{
    {Friend::Status::riding, "riding"},
    {Friend::Status::paused, "paused"},
    {Friend::Status::idle, "idle"},
    {Friend::Status::hidden, "hidden"},
}}};

// A missing key and an explicit null both mean that there is no ride.
std::optional<Friend::Ride> optionalRide(const Json& j, std::string_view key)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return std::nullopt;
    try {
        return Friend::Ride::fromJson(*it);
    } catch (const JsonError& error) {
        throw error.insideKey(key);
    }
}

} // namespace

std::string_view toString(Friend::Status status)
{
    return statuses.toString(status);
}

bool parse(std::string_view raw, Friend::Status* status)
{
    return statuses.parse(raw, status);
}

Json Friend::Ride::toJson() const
{
    Json j = Json::object();
    // An absent date leaves its key out instead of writing null.
    if (startedAt)
        j["startedAt"] = InternetDate::withFractionalSeconds(*startedAt);
    json::put(j, "course", course);
    json::put(j, "workout", workout);
    json::put(j, "timeHidden", timeHidden);
    if (endedAt)
        j["endedAt"] = InternetDate::withFractionalSeconds(*endedAt);
    return j;
}

Friend::Ride Friend::Ride::fromJson(const Json& j)
{
    if (!j.is_object())
        throw JsonError("Expected an object but found " + json::typeName(j) + ".");
    // The values are matched to the fields by position, so they must keep the order in which Ride
    // declares them. Swapping course and workout would still compile, since both are optional
    // strings.
    return {velmorawire::getOptionalDate(j, "startedAt"), json::getOptional<std::string>(j, "course"),
            json::getOptional<std::string>(j, "workout"), json::getOptional<bool>(j, "timeHidden"),
            velmorawire::getOptionalDate(j, "endedAt")};
}

Json Friend::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    json::put(j, "image", image);
    j["status"] = std::string(toString(status));
    if (current)
        j["current"] = current->toJson();
    if (lastRide)
        j["lastRide"] = lastRide->toJson();
    j["sharesHistory"] = sharesHistory;
    return j;
}

Friend Friend::fromJson(const Json& j)
{
    if (!j.is_object())
        throw JsonError("Expected an object but found " + json::typeName(j) + ".");
    Friend f;
    f.id = json::get<std::string>(j, "id");
    f.name = json::get<std::string>(j, "name");
    f.image = velmorawire::getOptionalURL(j, "image");
    // The raw text is kept so that the error can quote it.
    const auto raw = json::get<std::string>(j, "status");
    if (!parse(raw, &f.status))
        throw JsonError("Unknown status \"" + raw + "\".", "status");
    // Both rides are optional, whereas sharesHistory is read as a required value.
    f.current = optionalRide(j, "current");
    f.lastRide = optionalRide(j, "lastRide");
    f.sharesHistory = json::get<bool>(j, "sharesHistory");
    return f;
}

} // namespace tarvik
