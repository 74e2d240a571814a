/*
 * Converts one ride of a friend between its struct and a JSON object. Both directions use the same
 * keys, and the nested ride is left to Friend::Ride. On reading, a missing id or a value that does
 * not fit throws, so no half-filled ride is returned.
 */
#include "social/FriendRide.h"

#include "account/VelmoraWire.h"
#include "training/InternetDate.h"

namespace tarvik {

Json FriendRide::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    json::put(j, "name", name);
    // A Date has to become text first, so the optional is opened by hand.
    if (startedAt)
        j["startedAt"] = InternetDate::withFractionalSeconds(*startedAt);
    if (ride)
        j["ride"] = ride->toJson();
    json::put(j, "distanceM", distanceM);
    json::put(j, "movingTimeS", movingTimeS);
    json::put(j, "elapsedTimeS", elapsedTimeS);
    json::put(j, "elevationGainM", elevationGainM);
    json::put(j, "avgCadence", avgCadence);
    json::put(j, "avgPower", avgPower);
    json::put(j, "npPower", npPower);
    json::put(j, "tss", tss);
    json::put(j, "avgHr", avgHr);
    json::put(j, "maxHr", maxHr);
    json::put(j, "timeHidden", timeHidden);
    return j;
}

FriendRide FriendRide::fromJson(const Json& j)
{
    if (!j.is_object())
        throw JsonError("Expected an object but found " + json::typeName(j) + ".");
    // Filled by name, so that fields of the same type, such as avgPower and npPower, cannot trade
    // places if the struct is reordered.
    FriendRide r;
    r.id = json::get<std::string>(j, "id");
    r.name = json::getOptional<std::string>(j, "name");
    r.startedAt = velmorawire::getOptionalDate(j, "startedAt");
    // A missing key and an explicit null both leave the ride empty; anything else has to parse.
    if (const auto it = j.find("ride"); it != j.end() && !it->is_null()) {
        try {
            r.ride = Friend::Ride::fromJson(*it);
        } catch (const JsonError& error) {
            // The nested record has a startedAt of its own, so the error is thrown on together
            // with the key it arose under.
            throw error.insideKey("ride");
        }
    }
    r.distanceM = json::getOptional<double>(j, "distanceM");
    r.movingTimeS = json::getOptional<std::int64_t>(j, "movingTimeS");
    r.elapsedTimeS = json::getOptional<std::int64_t>(j, "elapsedTimeS");
    r.elevationGainM = json::getOptional<double>(j, "elevationGainM");
    r.avgCadence = json::getOptional<std::int64_t>(j, "avgCadence");
    r.avgPower = json::getOptional<std::int64_t>(j, "avgPower");
    r.npPower = json::getOptional<std::int64_t>(j, "npPower");
    r.tss = json::getOptional<double>(j, "tss");
    r.avgHr = json::getOptional<std::int64_t>(j, "avgHr");
    r.maxHr = json::getOptional<std::int64_t>(j, "maxHr");
    r.timeHidden = json::getOptional<bool>(j, "timeHidden");
    return r;
}

} // namespace tarvik
